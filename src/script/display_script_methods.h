#pragma once

namespace storyloom {

namespace vbs {
class MemberTable;
}

// The Action methods that change the display mode: ChangeDisplayResolution
// switches at once (1 = 640 x 480, 2 = 800 x 600, 3 = 1024 x 768, any other
// number does nothing), ChangeDisplayResolutionOnLoadGame keeps the number
// that loading a saved game switches to.
void AddDisplayMethods(vbs::MemberTable& table);

// The number a script asked loaded games to use, 0 for none. The game reset
// sets it back to 0.
int ResolutionRequestedForLoadedGames();
void ForgetResolutionForLoadedGames();

} // namespace storyloom
