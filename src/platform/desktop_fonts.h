#pragma once

namespace storyloom {

// How much the desktop enlarges its fonts: 1.0 at the usual 96 dots per
// inch, 1.25 at 120, and so on (a desktop scale factor counts too).
double DesktopFontScale();

} // namespace storyloom
