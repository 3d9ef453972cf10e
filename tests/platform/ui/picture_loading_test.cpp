/*
 * Tests LoadPictureFile and PictureCache. The loader picks the decoder from the file contents, not
 * the extension, keeps a cursor's hot spot and puts an icon's hot spot at its middle. Its failures
 * raise RuntimeError with a number for a missing path, a directory or data it cannot decode. The
 * cache returns the same decoded image for an unchanged file and reads the file again once it has
 * been rewritten.
 */
#include "platform/runtime_error.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/picture_loader.h"
#include "support/fixture_project.h"
#include "support/media_files.h"
#include "support/picture_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(PictureLoading, FindsTheFormatFromTheContents) {
    FixtureProject project;
    // Projects may hold a picture under a numbered extension instead of its own.
    const struct {
        const char* file;
        const char* format;
    } cases[] = {{"a.bmp", "BMP"}, {"a.004", "BMP"}, {"b.005", "JPG"}, {"c.006", "GIF"}, {"d.png", "PNG"}};
    for (const auto& c : cases) {
        const QString path = project.FilePath(c.file);
        // GIFs are written by their own helper, and the other formats go through WritePicture.
        if (QByteArray(c.format) == "GIF")
            test::WriteAnimatedGif(path, 7, 5, {Qt::red}, 0);
        else
            project.WritePicture(c.file, QSize(7, 5), Qt::red, c.format);
        const Picture picture = LoadPictureFile(path);
        EXPECT_EQ(picture.Image().size(), QSize(7, 5)) << c.file;
        // The bound is above 200 rather than 255, which leaves room for the loss of JPEG
        // compression.
        EXPECT_GT(qRed(picture.Image().pixel(3, 2)), 200) << c.file;
    }
}

TEST(PictureLoading, CursorKeepsItsHotSpotAndIconsPointAtTheirMiddle) {
    QTemporaryDir dir;
    test::WriteCursorFile(dir.filePath("hand.cur"), QSize(32, 32), QPoint(3, 9), Qt::blue);
    const Picture cursor = LoadPictureFile(dir.filePath("hand.cur"));
    EXPECT_EQ(cursor.Image().size(), QSize(32, 32));
    EXPECT_EQ(cursor.HotSpot(), QPoint(3, 9));

    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::green);
    // The file is saved as ICO under a numbered extension, so only its contents tell the format.
    // Its middle is 32 / 2 = 16 on each axis.
    ASSERT_TRUE(icon.save(dir.filePath("x.003"), "ICO"));
    EXPECT_EQ(LoadPictureFile(dir.filePath("x.003")).HotSpot(), QPoint(16, 16));
}

TEST(PictureLoading, FailuresCarryTheRunTimeNumbers) {
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no picture");
    junk.close();
    const struct {
        QString path;
        int number;
    } cases[] = {{dir.filePath("missing.bmp"), RuntimeError::FileNotFound},
                 {dir.path(), RuntimeError::FileNotFound},
                 {dir.filePath("junk.bmp"), RuntimeError::InvalidPicture}};
    // A directory counts as a missing file, not as a bad picture.
    for (const auto& c : cases) {
        try {
            LoadPictureFile(c.path);
            // This is reached only if the load threw nothing.
            ADD_FAILURE() << c.path.toStdString();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number) << c.path.toStdString();
        }
    }
}

TEST(PictureCache, ServesAPictureSeenBeforeAndRereadsAChangedFile) {
    FixtureProject project;
    const QString path = project.FilePath("back.bmp");
    project.WritePicture("back.bmp", QSize(8, 8), Qt::red);
    PictureCache cache;
    const Picture first = cache.Load(path);
    const Picture again = cache.Load(path);
    // Equal cacheKey values mean both pictures share one QImage, so the file was decoded only
    // once.
    EXPECT_EQ(first.Image().cacheKey(), again.Image().cacheKey()) << "decoded twice";

    QThread::msleep(20); // let the file time move on
    // The new size and colour make a stale cache entry show up as 8 x 8 red.
    project.WritePicture("back.bmp", QSize(9, 8), Qt::blue);
    const Picture changed = cache.Load(path);
    EXPECT_EQ(changed.Image().size(), QSize(9, 8));
    EXPECT_GT(qBlue(changed.Image().pixel(0, 0)), 200);
}

TEST(PictureCache, MissingFileStillFails) {
    QTemporaryDir dir;
    PictureCache cache;
    // The cache passes on the loader's error for a missing file.
    EXPECT_THROW(cache.Load(dir.filePath("none.bmp")), RuntimeError);
}

} // namespace
} // namespace storyloom
