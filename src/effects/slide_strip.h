#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

namespace storyloom {

// A slide moves one strip holding both frames, side by side or one above the
// other, across the frame area; the strip is built once and each pass only
// places it. Kinds: 2 the pictures move right (the new frame enters from the
// left), 3 they move left, 4 they move down (the new frame enters from the
// top), 5 they move up.
class SlideStrip {
public:
    // `frame` is the frame area's size in pixels; both pictures are laid at the
    // top-left corner of their half and clipped to it.
    SlideStrip(int kind, const QImage& start, const QImage& end, QSize frame);

    const QImage& picture() const { return strip_; }

    // Where the strip's top-left corner stands on the frame area at progress f
    // (0 shows the old frame, 1 the new one).
    QPoint OffsetAt(double f) const;

    static bool IsSlide(int kind) { return kind >= 2 && kind <= 5; }

private:
    int kind_;
    QSize frame_;
    QImage strip_;
};

} // namespace storyloom
