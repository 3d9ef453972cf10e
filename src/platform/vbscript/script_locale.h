#pragma once

namespace storyloom::vbs {

// The locale scripts start in and return to with SetLocale 0: English
// (United States, 1033) unless the host chose another, such as a player's
// per-user setting. Setting it makes it current too. Returns false (and
// changes nothing) for a locale the engine does not know.
bool SetDefaultLocale(int lcid);
int DefaultLocale();

} // namespace storyloom::vbs
