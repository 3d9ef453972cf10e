#pragma once

#include <QtGlobal>

namespace storyloom {

class Game;
class VisualControl;
struct MouseEventArgs;

// Where the last click or drop on a hotspot was, in pixels of the game
// picture; scripts ask for it.
struct ClickPosition {
    qint16 LastClickX = 0;
    qint16 LastClickY = 0;
};
ClickPosition& LastClick();

// Keeps a position given in twips of the game picture as the last click,
// in whole pixels (a half goes to the even pixel).
void SaveClickPos(float sglLeft, float sglTop);

// A video counts as playing while the movie reports "playing".
bool IsVideoPlaying(Game& game);

// Gives a control the project's default pointer: the system arrow for ""
// or "default", else the cursor file from the icons folder. A cursor that
// cannot be loaded leaves the control's pointer as it was.
void ApplyDefaultCursor(VisualControl& control);

// The pointer over the whole screen while a video plays, and back.
void SetScreenPointerArrow();
void SetScreenPointerDefault();
// Every template control of the game window and the screen take the
// default pointer again; elements made later copy their template's.
void ResetDefaultPointer(Game& game);

// Mouse handlers of the game picture.
void Area_MouseDown(Game& game, VisualControl& area, const MouseEventArgs& args);
// The background, the window itself and the text boxes.
void Background_MouseDown(Game& game, const MouseEventArgs& args);
// The pointer over the game picture closes the inventory strip.
void Picture_MouseMove(Game& game);

// How long a hotspot click lets other events run before it returns.
constexpr int kAfterHotspotClickMs = 100;

// Connects the handlers above, the hotspots' drop handler and the in-frame
// message's dismissal to the window's controls. The hotspot and text-box
// templates carry them to every element loaded later.
void ConnectActions(Game& game);

} // namespace storyloom
