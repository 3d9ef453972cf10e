/*
 * Builds the double-size strip that a slide transition moves. Left and right slides place the old
 * and new frames side by side, and up and down slides stack them. The constructor lays out both
 * frames once. OffsetAt then gives the strip's top-left for progress f, so each step only needs a
 * move.
 */
#include "effects/slide_strip.h"

#include "platform/raster_ops.h"
#include "platform/runtime_error.h"

#include <cmath>

namespace storyloom {

namespace {

enum SlideKind { kSlideLeft = 2, kSlideRight = 3, kSlideUp = 4, kSlideDown = 5 };

bool IsSideBySide(int kind) { return kind == kSlideLeft || kind == kSlideRight; }

// The slides whose strip leads with the new frame start with the strip pushed
// back by one frame and bring it forward; the others pull it away.
bool NewFrameLeads(int kind) { return kind == kSlideLeft || kind == kSlideUp; }

// Rounds to nearest, with halves rounded away from zero.
int Pixels(double value) { return int(std::lround(value)); }

} // namespace

SlideStrip::SlideStrip(int kind, const QImage& start, const QImage& end, QSize frame)
    : kind_(kind), frame_(frame) {
    // An empty frame or a kind that is not a slide is refused before any image is built.
    if (!IsSlide(kind) || frame.isEmpty()) throw RuntimeError(RuntimeError::InvalidProcedureCall);
    const QSize size = IsSideBySide(kind) ? QSize(2 * frame.width(), frame.height())
                                          : QSize(frame.width(), 2 * frame.height());
    strip_ = QImage(size, QImage::Format_RGB32);
    strip_.fill(Qt::black);
    const QPoint second = IsSideBySide(kind) ? QPoint(frame.width(), 0) : QPoint(0, frame.height());
    const QRect whole(QPoint(0, 0), frame);
    const bool newFirst = NewFrameLeads(kind);
    CopyRect(strip_, QPoint(0, 0), newFirst ? end : start, whole);
    CopyRect(strip_, second, newFirst ? start : end, whole);
}

QPoint SlideStrip::OffsetAt(double f) const {
    // For a 640-wide left slide, f=0 gives -640, showing the old frame in the strip's second half,
    // and f=1 gives 0, showing the new frame. A right slide runs from 0 to -640.
    const double travelled = NewFrameLeads(kind_) ? f - 1.0 : -f;
    return IsSideBySide(kind_) ? QPoint(Pixels(frame_.width() * travelled), 0)
                               : QPoint(0, Pixels(frame_.height() * travelled));
}

} // namespace storyloom
