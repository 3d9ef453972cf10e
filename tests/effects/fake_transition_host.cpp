/*
 * Bodies of the transition test doubles: a frame capture that counts calls and can fail or come
 * back empty, a canvas that composites each pass over magenta and keeps it, a scripted clock, and
 * a plain-picture helper.
 */
#include "effects/fake_transition_host.h"

#include "platform/raster_ops.h"
#include "platform/runtime_error.h"

namespace storyloom::testing {

QImage FakeTransitionHost::CaptureCurrentFrame() {
    // The counter is pre-incremented, so 1 fails the first capture and 0 fails none.
    if (++captures == failCaptureNumber) throw RuntimeError(RuntimeError::InvalidPicture);
    return captureNull ? QImage() : frame;
}

void FakeTransitionHost::ShowTransitionCanvas(const QImage& picture, QPoint topLeft) {
    // Whatever the picture leaves uncovered shows as magenta, so that a pass
    // placed wrongly is seen.
    canvas = Plain(frame.size(), qRgb(255, 0, 255));
    // The source rectangle starts at -topLeft: a picture shown at (5, 0) is read from (-5, 0).
    CopyRect(canvas, QPoint(0, 0), picture, QRect(-topLeft, frame.size()));
    canvasShown = true;
    passes.push_back(canvas);
}

double ScriptedPassClock::Now() {
    const double reading = readings_.front();
    // The last reading is never popped, so it repeats.
    if (readings_.size() > 1) readings_.pop_front();
    return reading;
}

QImage Plain(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace storyloom::testing
