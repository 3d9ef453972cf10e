// Opening a frame of 800 x 600 with a JPEG background, 30 hotspots (ten of
// them with pictures) and 10 text boxes: the first time, with every picture
// decoded, and again from the picture cache; both against the time it takes
// to decode the JPEG alone.
#include "bench_registry.h"

#include "core/game.h"
#include "platform/dialogs.h"
#include "platform/scripted_dialogs.h"
#include "platform/ui/picture_cache.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/record_writer.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace storyloom {
namespace {

void WriteRecords(const QString& path, const std::vector<RecordValue>& items) {
    RecordWriter writer = RecordWriter::Create(path);
    for (const RecordValue& item : items) writer.WriteItems({item});
    writer.Close();
}

// A picture with detail, so that the JPEG decoder has real work.
QImage Scene(QSize size) {
    // Each 8 x 8 block gets its colour from its corner, e.g. the block at x 40, y 16 is (280 %
    // 256, 80, 56 * 3) = (24, 80, 168).
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < size.height(); y += 8)
        for (int x = 0; x < size.width(); x += 8)
            painter.fillRect(x, y, 8, 8, QColor((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    return image;
}

void WriteFrame(const QString& project) {
    QDir(project).mkpath("Frames");
    QDir(project).mkpath("FramesData");
    QDir(project).mkpath("Areas");
    // A quality-85 JPEG, which the .fme record below names as big.jpg.
    Scene({800, 600}).save(project + "Frames/big.jpg", "JPG", 85);
    WriteRecords(project + "Frames/Big.fme", {1, "big.jpg", false, false, "", false, 0, "", "", 0});
    std::vector<RecordValue> hotspots;
    for (int i = 1; i <= 30; ++i) {
        // Hotspots 1 to 10 get a 60 x 40 BMP in Areas and name it in their record; 11 to 30 leave
        // the name empty.
        const bool picture = i <= 10;
        if (picture) Scene({60, 40}).save(project + QString("Areas/spot%1.bmp").arg(i), "BMP");
        // Hotspots lie on a grid from their number: hotspot 7 sits at (7 % 6) * 1800 = 1800, (7 /
        // 6) * 1500 = 1500, each 1200 by 900.
        hotspots.insert(hotspots.end(),
                        {"H", i, 0, 0, 0, 0, 0, 0, 0, 0, (i % 6) * 1800, (i / 6) * 1500, 1200, 900, 0, picture,
                         picture ? QString("spot%1.bmp").arg(i) : QString(), 1, "", 1, 1, "a", 1, "b",
                         "----- SEPARATOR -----"});
    }
    WriteRecords(project + "FramesData/Big.fm2", hotspots);
    std::vector<RecordValue> texts;
    for (int i = 1; i <= 10; ++i)
        texts.insert(texts.end(), {"T", i, 0, 0, 0, 0, 0, 0, 0, 0, QString("Text box number %1").arg(i), 150,
                                   i * 600, false, false, "Arial", 12, false, false, 0xFFFFFF, "End"});
    WriteRecords(project + "FramesData/Big.fm1", texts);
}

STORYLOOM_BENCHMARK(frame_open) {
    QTemporaryDir dir;
    const QString project = dir.path() + "/";
    WriteFrame(project);
    // Every project path points into the temporary folder, which is removed when `dir` goes out of
    // scope at the end, after the game is gone.
    SetProjectPaths(project);
    ProjectInformation& info = ProjectInfo();
    info.GameWidth = 800;
    info.GameHeight = 600;
    info.RunInWindow = true;
    ScriptedDialogs dialogs;
    // Message boxes raised while opening are answered by the script, so no one has to click; the
    // count printed at the end shows how many appeared.
    Dialogs::Install(&dialogs);
    {
        Game game;
        game.ResetAll();
        const int repeats = 15;
        const double decode = bench::MedianMs(repeats, [&] { QImage(project + "Frames/big.jpg").bits(); });
        const double first = bench::MedianMs(repeats, [&] {
            // Clearing inside the timed body makes every repeat decode every picture again.
            PictureCache::Instance().Clear();
            game.OpenFrame("Big", false, 0, 0);
        });
        // Without the clear, each open reuses what the opens before it left in the cache.
        const double cached = bench::MedianMs(repeats, [&] { game.OpenFrame("Big", false, 0, 0); });
        // No event loop runs here, so pending deferred deletions are carried out now, while the
        // game still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::printf("frame_open: decode JPEG %.2f ms; open first %.2f ms (%.2fx decode); open cached %.2f ms "
                    "(%.2fx decode); boxes shown %zu\n",
                    decode, first, first / decode, cached, cached / decode, dialogs.shown().size());
    }
    Dialogs::Install(nullptr);
    // Drops the pictures from the temporary folder so later benchmarks in the same run start with
    // an empty cache.
    PictureCache::Instance().Clear();
}

} // namespace
} // namespace storyloom
