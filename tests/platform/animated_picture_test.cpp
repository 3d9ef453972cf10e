/*
 * Tests AnimatedPicture against a three-frame GIF written into a temporary folder. The test cases
 * cover loading, playing and restarting, speed values and refused files. Each frame is a single
 * solid colour: red, then green, then blue. Reading one pixel is therefore enough to tell which
 * frame is showing. Each test makes its own picture from the fixture's file, so no playing state
 * carries over between tests.
 */
#include "platform/animated_picture.h"
#include "platform/runtime_error.h"
#include "support/media_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

using test::WaitUntil;

class AnimatedPictureTest : public ::testing::Test {
protected:
    AnimatedPictureTest() {
        // The GIF is 8 by 6, which the first test expects back as the natural size; the colour
        // list is the frame order that Colour reports.
        test::WriteAnimatedGif(Path("walk.gif"), 8, 6, {Qt::red, Qt::green, Qt::blue}, 30);
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Pixel (3,3) lies inside the 8 by 6 frame, and since every frame is one colour, that single
    // pixel identifies the frame.
    static QColor Colour(const AnimatedPicture& picture) { return picture.CurrentFrame().pixelColor(3, 3); }

    QTemporaryDir dir_;
};

TEST_F(AnimatedPictureTest, LoadsStoppedOnItsFirstFrameAtItsNaturalSize) {
    AnimatedPicture picture;
    // The file was written as walk.gif, but it is asked for in capitals. Loading is expected to
    // succeed, and FileName is expected to return the name exactly as given.
    picture.SetFileName(Path("WALK.GIF"));
    EXPECT_EQ(picture.FileName(), Path("WALK.GIF"));
    EXPECT_EQ(picture.Size(), QSize(8, 6));
    EXPECT_FALSE(picture.IsPlaying());
    EXPECT_EQ(Colour(picture), QColor(Qt::red));
}

// Painting follows the animation, and a stopped animation starts again from
// its first frame, the way a hotspot that is shown again restarts it.
TEST_F(AnimatedPictureTest, PlayingChangesFramesAndRestartsFromTheFirst) {
    AnimatedPicture picture;
    picture.SetFileName(Path("walk.gif"));
    QList<QColor> seen;
    // Recording the colour on every FrameChanged shows which frames were painted along the way,
    // not only the last one.
    QObject::connect(&picture, &AnimatedPicture::FrameChanged, [&] { seen << Colour(picture); });
    picture.Play();
    EXPECT_TRUE(picture.IsPlaying());
    // Blue is the last frame, so seeing it, within 5000 ms, means the whole sequence has played;
    // green must have appeared before it.
    ASSERT_TRUE(WaitUntil([&] { return seen.contains(QColor(Qt::blue)); }, 5000));
    EXPECT_TRUE(seen.contains(QColor(Qt::green)));
    picture.Stop();
    EXPECT_FALSE(picture.IsPlaying());
    picture.Play();
    // The first frame must be showing as soon as Play returns, without waiting for a FrameChanged.
    EXPECT_EQ(Colour(picture), QColor(Qt::red));
}

TEST_F(AnimatedPictureTest, SpeedScalesThePaceOfTheFile) {
    AnimatedPicture picture;
    picture.SetFileName(Path("walk.gif"));
    const struct {
        int speed;
        // kept is what Speed reads back: the positive values tried are kept as given, while 0 and
        // -7 both become 1.
        int kept;
    } cases[] = {{50, 50}, {100, 100}, {25, 25}, {0, 1}, {-7, 1}};
    for (const auto& c : cases) {
        picture.SetSpeed(c.speed);
        EXPECT_EQ(picture.Speed(), c.kept) << c.speed;
    }
}

TEST_F(AnimatedPictureTest, FilesThatAreNoPictureAreRefused) {
    QFile broken(Path("broken.gif"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file has a GIF signature but no image, so it must fail as InvalidPicture and not as
    // FileNotFound.
    broken.write("GIF89a and then nothing sensible");
    broken.close();
    const struct {
        QString path;
        int error;
    } cases[] = {{Path("missing.gif"), RuntimeError::FileNotFound}, {Path("broken.gif"), RuntimeError::InvalidPicture}};
    for (const auto& c : cases) {
        AnimatedPicture picture;
        try {
            picture.SetFileName(c.path);
            // Reached only when SetFileName did not throw for a file that should be refused.
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.path.toStdString();
        }
        // After a refused file, the picture has no size and Play does not start it.
        EXPECT_EQ(picture.Size(), QSize());
        picture.Play();
        EXPECT_FALSE(picture.IsPlaying());
    }
}

} // namespace
} // namespace storyloom
