// One whole transition pass as the game window pays for it at 1024 x 768:
// the pass itself, handing it to the canvas over the frame area, and the
// window composing its picture for the screen. Beside a plain copy of the
// frame, and against the 60 passes a second a display refresh asks for.
#include "bench_registry.h"

#include "core/game.h"
#include "effects/effects_services.h"
#include "platform/raster_ops.h"
#include "platform/ui/canvas.h"
#include "platform/ui/picture_box_control.h"
#include "project/project_information.h"

#include <QImage>
#include <cstdio>

namespace storyloom {
using bench::MedianMs;
namespace {

constexpr int kRepeats = 50;
constexpr QSize kFrame(1024, 768);

QImage Busy(int seed) {
    QImage image(kFrame, QImage::Format_RGB32);
    for (int y = 0; y < kFrame.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < kFrame.width(); ++x) row[x] = 0xFF000000u | quint32((x * 7 + y * 13 + seed) * 2654435761u >> 8);
    }
    return image;
}

} // namespace

STORYLOOM_BENCHMARK(transition_pass_in_window) {
    ProjectInformation& info = ProjectInfo();
    info.GameWidth = kFrame.width();
    info.GameHeight = kFrame.height();
    info.RunInWindow = true;
    Game game;
    EffectsServices& effects = EffectsServices::Install(game);
    game.CenterWindowAndPictureBox();
    game.PictureBox->PaintPicture(Busy(1), QRect(QPoint(0, 0), kFrame));
    GameTransitionHost& canvas = effects.TransitionCanvas();
    const QImage start = Busy(2), end = Busy(3);

    QImage copy(kFrame, QImage::Format_RGB32);
    const double copyMs = MedianMs(kRepeats, [&] { CopyRect(copy, {}, start, start.rect()); });
    std::printf("%-34s %8.3f ms\n", "plain copy 1024x768", copyMs);

    QImage pass;
    int alpha = 0;
    const double fadeMs = MedianMs(kRepeats, [&] {
        CrossFade(pass, start, end, quint8(++alpha));
        canvas.ShowTransitionCanvas(pass, QPoint(0, 0));
        (void)game.canvas->Grab();
    });
    std::printf("%-34s %8.3f ms  %6.1f x copy  (%.0f passes/s, 60 needed)\n", "cross-fade pass shown 1024x768", fadeMs,
                fadeMs / copyMs, 1000.0 / fadeMs);
    canvas.HideTransitionCanvas();
}

} // namespace storyloom
