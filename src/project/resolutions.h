#pragma once

#include <QSize>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace storyloom {

// The display mode a game is made for (640 x 480, 800 x 600 or 1024 x 768):
// recorded at start-up, switched to when the player or a script asks, and
// restored when the game window closes. The display is DisplayDevice, a
// virtual one on the desktop.

// The size of a game's resolution by its DisplayResolution (0, 1, 2);
// nothing for other numbers.
std::optional<QSize> GameModeSize(int displayResolution);

// Records the current mode so that the end of a game can go back to it.
// Failures are ignored.
void SaveDisplayMode();

// The size of the current mode in pixels.
int GetScreenWidth();
int GetScreenHeight();
// The same in twips, for windows that centre themselves:
// left = (ScreenWidthTwips() - window width) / 2.
qint32 ScreenWidthTwips();
qint32 ScreenHeightTwips();

// Switches to width x height; with `withRefreshRate` it asks for the refresh
// rate recorded at start-up too. A mode the display refuses is reported and
// the game goes on in the current one.
void SetDisplayMode(int width, int height, bool withRefreshRate);

// 1 = 640 x 480, 2 = 800 x 600, 3 = 1024 x 768 (DisplayResolution + 1);
// other numbers do nothing. Only the width decides whether a change is
// needed. After a change the display is given a second to settle, events
// running meanwhile, and the game window is centred again.
void SwitchDisplayResolution(int number);

// True when the mode recorded at start-up is already the game's resolution.
bool ResolutionAlreadySet();

// The end of a game: back to the recorded mode when the current one differs
// from it in width or height.
void RestoreDisplayMode();

// Makes the start-up of a project record the display mode.
void InstallDisplayModes();

// What the game window does after a switch: centre itself and its picture.
// The game window sets it while it exists.
void SetCenterWindowAndPictureBox(std::function<void()> center);

// How long a switch waits for the display to settle (a second; tests
// shorten it).
void SetDisplaySettleTime(int milliseconds);

// Forgets the recorded mode and the settings above (tests).
void ResetResolutions();

} // namespace storyloom
