#pragma once

#include <QImage>

namespace storyloom {

class Game;

// The frame area of the game window as a transition shows it: the
// background, the text boxes drawn line by line, the hotspot pictures, the
// first picture of each shown animation and the rippling water. The
// inventory strip, in-frame messages and video are left out: they lie over
// the frame, not in it. The image has the frame area's size in pixels.
// Throws RuntimeError when a picture cannot be read.
QImage CaptureCurrentFrame(const Game& game);

} // namespace storyloom
