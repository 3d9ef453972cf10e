#pragma once

#include <functional>

namespace storyloom {

// False when the desktop uses large fonts: the games' layouts were made for
// system fonts at most 16 pixels high, which is any font scaling above 100 %.
bool IsSmallFonts();

// Tests choose the answer; an empty function asks the desktop again.
void SetSmallFontsCheck(std::function<bool()> check);

} // namespace storyloom
