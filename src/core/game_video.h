#pragma once

#include <QString>
#include <QtGlobal>

namespace storyloom {

class Game;

// Where a frame's or a hotspot action's video plays: in the cut-scene area
// (moved to the rectangle first), at its natural size, or stretched over the
// rectangle. Sizes are in pixels.
struct GameVideoPlacement {
    bool inCutSceneArea = false;
    bool naturalSize = false;
    qint32 left = 0, top = 0, width = 0, height = 0;
};

// Starts the already located video as placed.
void StartGameVideo(Game& game, const QString& path, const GameVideoPlacement& where);

// Waits, the player's clicks and keys still handled and the menu bar kept
// hidden, until the video ends or a click asks it to stop; the pointer is
// the arrow meanwhile.
void WaitWhileGameVideoPlays(Game& game);

} // namespace storyloom
