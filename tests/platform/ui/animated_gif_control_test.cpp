/*
 * Tests AnimatedGifControl placed inside a FrameControl, the way hotspots show an animation. A
 * three-frame GIF of solid red, green and blue is written to a temporary folder. Each frame is
 * read back by rendering the frame control and sampling one pixel. Sizes are in twips at 15 per
 * pixel. The tests cover sizing from the file, animation, access by property name, copying into
 * control arrays and a failed load.
 */
#include "platform/runtime_error.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/renderer.h"
#include "support/media_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

// An animated picture inside its box, the way hotspots show one.
class AnimatedGifControlTest : public ::testing::Test {
protected:
    AnimatedGifControlTest() {
        // Works here because dir_ is declared, and so constructed, before this body runs.
        test::WriteAnimatedGif(Path("walk.gif"), 8, 6, {Qt::red, Qt::green, Qt::blue}, 30);
        box_->Move(1500, 3000, 600, 600);
        gif_->SetContainer(box_);
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Pixel (2,2) lies inside the 8x6 picture, so it shows the colour of the current frame.
    QColor Shown() const { return RenderControl(*box_).pixelColor(2, 2); }

    QTemporaryDir dir_;
    QObject owner_;
    // Both controls are QObject children of owner_, which deletes them; owner_ must be declared
    // before them.
    FrameControl* box_ = new FrameControl("AniGifBox", &owner_);
    AnimatedGifControl* gif_ = new AnimatedGifControl("AniGif", &owner_);
};

TEST_F(AnimatedGifControlTest, TakesTheSizeOfItsFileAndPaintsTheFrameOfTheMoment) {
    gif_->SetFileName(Path("walk.gif"));
    EXPECT_EQ(gif_->Width(), 8 * 15);
    EXPECT_EQ(gif_->Height(), 6 * 15);
    // Before Play the first frame, red, is shown.
    EXPECT_EQ(Shown(), QColor(Qt::red));
    QList<QColor> seen;
    gif_->Play();
    ASSERT_TRUE(test::WaitUntil([&] {
        // Colours are collected on every poll so that green passing between red and blue can be
        // checked afterwards.
        seen << Shown();
        return seen.contains(QColor(Qt::blue));
    }, 5000));
    EXPECT_TRUE(seen.contains(QColor(Qt::green)));
}

TEST_F(AnimatedGifControlTest, ScriptsReachItByName) {
    // The property name is lower case here and mixed case below, so lookup ignores letter case.
    gif_->SetProperty("filename", Path("walk.gif"));
    gif_->SetProperty("Speed", 100);
    gif_->CallMethod("Play");
    EXPECT_TRUE(gif_->IsPlaying());
    EXPECT_EQ(gif_->Property("FileName").toString(), Path("walk.gif"));
    EXPECT_EQ(gif_->Property("Speed").toInt(), 100);
    gif_->CallMethod("Stop");
    EXPECT_FALSE(gif_->IsPlaying());
}

TEST_F(AnimatedGifControlTest, ElementsOfTheArrayCopyTheTemplatesFileAndSpeed) {
    gif_->SetFileName(Path("walk.gif"));
    gif_->SetSpeed(25);
    ControlArray<AnimatedGifControl> AniGif(gif_);
    // Load(1) creates element 1 from the template. It takes the file, speed and size but not the
    // playing state.
    AnimatedGifControl& copy = AniGif.Load(1);
    EXPECT_EQ(copy.FileName(), Path("walk.gif"));
    EXPECT_EQ(copy.Speed(), 25);
    EXPECT_EQ(copy.Width(), 8 * 15);
    EXPECT_FALSE(copy.IsPlaying());
}

TEST_F(AnimatedGifControlTest, AFileThatCannotBeLoadedLeavesThePictureItHad) {
    gif_->SetFileName(Path("walk.gif"));
    // The failed load throws and the old picture and its size stay in place.
    EXPECT_THROW(gif_->SetFileName(Path("missing.gif")), RuntimeError);
    EXPECT_EQ(gif_->Width(), 8 * 15);
}

} // namespace
} // namespace storyloom
