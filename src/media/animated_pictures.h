#pragma once

#include "platform/ui/control_array.h"

#include <QPointF>
#include <QString>
#include <functional>

namespace storyloom {

class AnimatedGifControl;
class FrameControl;

// The animated pictures of hotspots: element n of AniGif shows the GIF of
// hotspot n inside element n of AniGifBox, the container that takes the
// mouse for it. The game window owns both arrays; this creates, changes and
// removes their elements.
class AnimatedPictures {
public:
    // `refocusGameWindow` gives the game window the keyboard focus again
    // when it is visible (a freshly loaded picture must not keep it).
    AnimatedPictures(ControlArray<FrameControl>& AniGifBox, ControlArray<AnimatedGifControl>& AniGif,
                     std::function<void()> refocusGameWindow);

    // Creates the picture of hotspot NewIndex at X, Y (twips of the frame),
    // brought to the front, and loads it. Returns NewIndex, or 0 when
    // FileName is empty or NewIndex below 1 (nothing is created then).
    // RuntimeError when the element exists already.
    qint16 AniGifNewWithIndex(qint16 NewIndex, const QString& FileName, qint16 X, qint16 Y, qint16 Speed);

    // Loads FileName into picture Index and plays it (speed 50 when Speed is
    // below 1); the box takes the picture's size. An empty FileName removes
    // the picture and its box; a missing file changes nothing. Does nothing
    // while the game is stopped; other failures give the standard report.
    void AniGifUpdate(qint16 Index, const QString& FileName, qint16 Speed);

private:
    void Load(qint16 Index, const QString& FileName, qint16 Speed);

    ControlArray<FrameControl>& AniGifBox_;
    ControlArray<AnimatedGifControl>& AniGif_;
    std::function<void()> refocusGameWindow_;
};

// Where a press on an animated picture counts as a click: (x, y) inside the
// box, moved by the box's position, so frame coordinates.
QPointF AniGifBoxClickPosition(const FrameControl& box, double x, double y);
// Where an item dropped on an animated picture lands: (x, y) moved by the
// GIF's own position inside its box, which is 0, 0, so relative to the picture.
QPointF AniGifDropPosition(const AnimatedGifControl& gif, double x, double y);

} // namespace storyloom
