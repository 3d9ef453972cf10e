/*
 * Exercises AnimatedPictures, which fills matching slots of two control arrays, a FrameControl box
 * and an AnimatedGifControl inside it, from a file, a position and a speed, and removes or updates
 * them later. The fixture builds both arrays with slot 0 already loaded, writes a two-frame GIF of
 * 8 × 6 pixels and a broken file, and counts the refocus callback. Each test then reads the
 * controls, the arrays' bounds and the scripted dialogs. The destructor resets the interface texts
 * and game flags so later tests start clean.
 */
#include "core/game_flags.h"
#include "media/animated_pictures.h"
#include "platform/scripted_dialogs.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/frame_control.h"
#include "project/interface_texts.h"
#include "support/fixture_project.h"
#include "support/media_files.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// The two arrays as the game window holds them, with a GIF of 8 × 6 pixels.
class AnimatedPicturesTest : public ::testing::Test {
protected:
    AnimatedPicturesTest() {
        FillUiTexts(0);
        project_.WriteBytes("Areas/broken.gif", "GIF89a, but no more");
        test::WriteAnimatedGif(Gif(), 8, 6, {Qt::red, Qt::green}, 50);
        // Slot 0 is wired box-to-picture here, as the game window has it, before any index is
        // created.
        AniGif_[0].SetContainer(&AniGifBox_[0]);
    }
    ~AnimatedPicturesTest() override {
        ResetUiTexts();
        ResetGameFlags();
    }
    QString Gif() const { return project_.FilePath("Areas/walk.gif"); }

    FixtureProject project_;
    ScriptedDialogs dialogs_;
    QObject owner_;
    ControlArray<FrameControl> AniGifBox_{new FrameControl("AniGifBox", &owner_)};
    ControlArray<AnimatedGifControl> AniGif_{new AnimatedGifControl("AniGif", &owner_)};
    int refocused_ = 0;
    // Declared after both arrays and refocused_, so member order builds them before
    // AnimatedPictures receives them.
    AnimatedPictures pictures_{AniGifBox_, AniGif_, [this] { ++refocused_; }};
};

TEST_F(AnimatedPicturesTest, NewPictureSitsInItsBoxAtThePositionAndPlays) {
    // The call returns the index it filled, 3 here.
    EXPECT_EQ(pictures_.AniGifNewWithIndex(3, Gif(), 450, 600, 80), 3);
    FrameControl& box = AniGifBox_[3];
    AnimatedGifControl& gif = AniGif_[3];
    EXPECT_EQ(gif.Container(), &box);
    // The box takes the given position, and its size is the GIF's 8 × 6 pixels scaled by fifteen,
    // giving 120 × 90.
    EXPECT_EQ(QRectF(box.Left(), box.Top(), box.Width(), box.Height()), QRectF(450, 600, 120, 90));
    EXPECT_EQ(QRectF(gif.Left(), gif.Top(), gif.Width(), gif.Height()), QRectF(0, 0, 120, 90));
    EXPECT_TRUE(gif.Visible());
    EXPECT_FALSE(box.Visible()); // the hotspots' visibility shows it
    EXPECT_TRUE(gif.IsPlaying());
    EXPECT_EQ(gif.Speed(), 80);
    // Each successful creation calls the refocus callback once.
    EXPECT_EQ(refocused_, 1);
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(AnimatedPicturesTest, NothingIsCreatedForIndexZeroOrWithoutAFile) {
    EXPECT_EQ(pictures_.AniGifNewWithIndex(0, Gif(), 0, 0, 50), 0);
    EXPECT_EQ(pictures_.AniGifNewWithIndex(-2, Gif(), 0, 0, 50), 0);
    EXPECT_EQ(pictures_.AniGifNewWithIndex(2, "", 0, 0, 50), 0);
    // None of the three calls loaded a slot, so both arrays stay at bound 0.
    EXPECT_EQ(AniGif_.UBound(), 0);
    EXPECT_EQ(AniGifBox_.UBound(), 0);
}

TEST_F(AnimatedPicturesTest, SpeedBelowOneBecomesFifty) {
    const struct {
        qint16 given, used;
    } cases[] = {{0, 50}, {-5, 50}, {1, 1}, {120, 120}};
    qint16 index = 1;
    for (const auto& c : cases) {
        pictures_.AniGifNewWithIndex(index, Gif(), 0, 0, c.given);
        EXPECT_EQ(AniGif_[index].Speed(), c.used) << c.given;
        ++index;
    }
}

TEST_F(AnimatedPicturesTest, AnEmptyFileNameRemovesPictureAndBox) {
    pictures_.AniGifNewWithIndex(2, Gif(), 0, 0, 50);
    pictures_.AniGifUpdate(2, "", 50);
    EXPECT_FALSE(AniGif_.Exists(2));
    EXPECT_FALSE(AniGifBox_.Exists(2));
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(AnimatedPicturesTest, AfterTheGameStoppedUpdatesDoNothing) {
    pictures_.AniGifNewWithIndex(2, Gif(), 0, 0, 50);
    GameFlags().GameStopped = true;
    // With the game stopped the update is ignored, so the empty name removes nothing.
    pictures_.AniGifUpdate(2, "", 50);
    EXPECT_TRUE(AniGif_.Exists(2));
}

TEST_F(AnimatedPicturesTest, AMissingFileLeavesAnEmptyPictureSilently) {
    EXPECT_EQ(pictures_.AniGifNewWithIndex(4, project_.FilePath("Areas/gone.gif"), 15, 30, 50), 4);
    EXPECT_TRUE(AniGif_.Exists(4));
    // The entry still exists, but with no file name and no dialog shown.
    EXPECT_EQ(AniGif_[4].FileName(), "");
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(AnimatedPicturesTest, AFileThatIsNoGifGivesTheStandardReport) {
    const QString broken = project_.FilePath("Areas/broken.gif");
    pictures_.AniGifNewWithIndex(5, broken, 0, 0, 50);
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    const MessageRequest& report = dialogs_.shown()[0].request;
    EXPECT_EQ(report.icon, MsgIcon::Critical);
    EXPECT_EQ(report.title, UiTexts(29));
    // The body joins texts 30 and 31 with a blank line between them, then names the file that
    // failed.
    EXPECT_EQ(report.text, UiTexts(30) + "\r\n\r\n" + UiTexts(31) + " Unable to load '" + broken + "'.");
}

// A press on the picture counts in frame coordinates; a dropped item lands
// relative to the picture.
TEST_F(AnimatedPicturesTest, ClickAndDropPositions) {
    pictures_.AniGifNewWithIndex(1, Gif(), 100, 200, 50);
    // The press adds the box's position, 100, 200, to give 105, 207, while the drop stays at 5, 7
    // relative to the picture.
    EXPECT_EQ(AniGifBoxClickPosition(AniGifBox_[1], 5, 7), QPointF(105, 207));
    EXPECT_EQ(AniGifDropPosition(AniGif_[1], 5, 7), QPointF(5, 7));
}

} // namespace
} // namespace storyloom
