#include "bench_registry.h"

#include "effects/slide_strip.h"
#include "platform/raster_ops.h"
#include "platform/ripple_library.h"

#include <QImage>
#include <QPainter>
#include <cstdio>

namespace storyloom::bench {
namespace {

constexpr int kRepeats = 50;

// A busy picture, so that nothing is cheaper than it would be on a real frame.
QImage Scene(QSize size, int seed) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) row[x] = 0xFF000000u | quint32((x * 7 + y * 13 + seed) * 2654435761u >> 8);
    }
    return image;
}

void PrintBeside(const char* what, double ms, double copyMs) {
    std::printf("%-34s %8.3f ms  %6.1f x copy  (%.0f passes/s)\n", what, ms, ms / copyMs, 1000.0 / ms);
}

double PlainCopyMs(QSize size) {
    const QImage source = Scene(size, 1);
    QImage target(size, QImage::Format_RGB32);
    return MedianMs(kRepeats, [&] { CopyRect(target, {}, source, source.rect()); });
}

} // namespace

// One pass of each transition at 1024 x 768 beside a plain copy of the frame.
STORYLOOM_BENCHMARK(transition_passes) {
    const QSize frame(1024, 768);
    const QImage start = Scene(frame, 1);
    const QImage end = Scene(frame, 2);
    const double copyMs = PlainCopyMs(frame);
    std::printf("%-34s %8.3f ms\n", "plain copy 1024x768", copyMs);

    QImage pass;
    int alpha = 0;
    PrintBeside("cross-fade pass 1024x768", MedianMs(kRepeats, [&] { CrossFade(pass, start, end, quint8(++alpha)); }),
                copyMs);

    // A slide pass places the strip on the frame area: the copy a canvas makes.
    const SlideStrip slide(2, start, end, frame);
    QImage shown(frame, QImage::Format_RGB32);
    double f = 0;
    PrintBeside("slide pass 1024x768", MedianMs(kRepeats, [&] {
                    f += 0.01;
                    CopyRect(shown, {}, slide.picture(), QRect(-slide.OffsetAt(f), frame));
                }),
                copyMs);
    std::printf("%-34s %8.3f ms\n", "slide strip set-up (once)",
                MedianMs(10, [&] { SlideStrip(2, start, end, frame); }));

    // What the canvas pays to show a pass: drawing it onto the window's picture.
    QImage window(frame, QImage::Format_RGB32);
    PrintBeside("draw pass on the canvas", MedianMs(kRepeats, [&] {
                    QPainter painter(&window);
                    painter.drawImage(0, 0, pass);
                }),
                copyMs);
}

// One rippling-water step (wave then mask) on a 640 x 200 rectangle beside a
// plain copy of the same rectangle.
STORYLOOM_BENCHMARK(ripple_step) {
    const QSize rect(640, 200);
    const QImage original = Scene(rect, 3);
    QImage mask(rect, QImage::Format_RGB32);
    mask.fill(Qt::black);
    for (int y = 0; y < rect.height() / 2; ++y)
        std::fill_n(reinterpret_cast<quint32*>(mask.scanLine(y)), rect.width(), 0xFFFFFFFFu);
    QImage masked = original;
    MergePaint(masked, mask, rect.width(), rect.height());
    QImage water(rect, QImage::Format_RGB32);
    RippleLibrary library;

    const double copyMs = PlainCopyMs(rect);
    std::printf("%-34s %8.3f ms\n", "plain copy 640x200", copyMs);
    float phase = 0;
    PrintBeside("ripple step 640x200", MedianMs(kRepeats, [&] {
                    phase += 0.1f;
                    library.OndineWave(water, 0, 0, rect.width(), rect.height(), original, 0, 0, 5, 4, phase,
                                       90.0, 0, 0);
                    library.OndineFastMask(water, 0, 0, rect.width(), rect.height(), masked, 0, 0, mask, 0, 0, 0);
                }),
                copyMs);
}

} // namespace storyloom::bench
