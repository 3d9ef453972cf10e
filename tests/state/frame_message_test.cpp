/*
 * Tests for the in-game message band. With its last argument true, ShowMessage lays the band and
 * its label over the picture box and starts TimerMessageBox, which later hides the band; with
 * false it shows a message box instead. Each case builds a fresh ActionFixture, so no band, timer
 * or recorded call carries over between cases.
 */
#include "state/frame_message.h"

#include "core/action_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"
#include "project/project_information.h"
#include "platform/event_wait.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

TEST(FrameMessage, BandSitsOnTheBottomEdgeSizedToItsText) {
    const struct {
        QString text;
        int milliseconds;
    } cases[] = {{"Twenty characters!!!", 2400}, {"", 1000}, {"one\r\ntwo", 1560}};
    double oneLineHeight = 0;
    for (const auto& c : cases) {
        ActionFixture f;
        f.game.PictureBox->Move(0, 0, 6000, 4500);
        ShowMessage(f.game, c.text, true);
        const FrameControl& band = *f.game.FrameMessageBox;
        const LabelControl& label = *f.game.LabelMessageBox;
        EXPECT_TRUE(band.Visible() && label.Visible()) << c.text.toStdString();
        EXPECT_EQ(label.Caption(), c.text);
        EXPECT_EQ(band.Left(), 0);
        EXPECT_EQ(band.Width(), 6000);
        // The band is 525 taller than its label and its bottom meets the 4500-high picture box, so
        // extra lines of text make the band grow upward.
        EXPECT_EQ(band.Height(), label.Height() + 525);
        EXPECT_EQ(band.Top() + band.Height(), 4500);
        EXPECT_EQ(label.Top(), 240);
        // Half of the 6000 width is 3000; the 15 tolerance absorbs rounding of the label's own
        // width.
        EXPECT_NEAR(label.Left() + label.Width() / 2, 3000, 15) << "centred on the band";
        EXPECT_EQ(f.game.TimerMessageBox->Interval(), c.milliseconds);
        EXPECT_TRUE(f.game.TimerMessageBox->Enabled());
        // The single-line case comes first in the table, so its height is stored before the
        // two-line case compares against it.
        if (c.text.startsWith("Twenty")) oneLineHeight = band.Height();
        if (c.text.contains('\n')) {
            EXPECT_GT(band.Height(), oneLineHeight) << "two lines";
        }
        EXPECT_EQ(f.g.Messages(), QStringList());
    }
}

TEST(FrameMessage, ANewMessageGetsItsFullTime) {
    ActionFixture f;
    ShowMessage(f.game, "first", true);
    QElapsedTimer clock;
    clock.start();
    LetEventsRunFor(300);
    // Showing a second message while the first is up restarts the timer, and the clock restarts
    // with it, so the wait measures only the second message's time.
    ShowMessage(f.game, "second", true);
    clock.restart();
    while (f.game.FrameMessageBox->Visible() && clock.elapsed() < 5000) LetEventsRunFor(20);
    EXPECT_FALSE(f.game.FrameMessageBox->Visible());
    // The 20 matches the polling step of the loop above.
    EXPECT_GE(clock.elapsed(), FrameMessageMilliseconds("second") - 20);
    EXPECT_EQ(f.game.TimerMessageBox->Interval(), 0);
}

TEST(FrameMessage, ClickOnTheBandOrItsTextDismissesIt) {
    for (const bool onLabel : {false, true}) {
        ActionFixture f;
        ShowMessage(f.game, "Hello", true);
        VisualControl& target = onLabel ? static_cast<VisualControl&>(*f.game.LabelMessageBox)
                                        : static_cast<VisualControl&>(*f.game.FrameMessageBox);
        target.events.click(target);
        EXPECT_FALSE(f.game.FrameMessageBox->Visible());
        EXPECT_FALSE(f.game.LabelMessageBox->Visible());
        EXPECT_FALSE(f.game.TimerMessageBox->Enabled());
        EXPECT_EQ(f.game.TimerMessageBox->Interval(), 0);
        // Dismissing marks the message state hidden but keeps its last text.
        EXPECT_EQ(f.core->MessageState(), QJsonObject({{"visible", false}, {"text", "Hello"}}));
    }
}

TEST(FrameMessage, OutsideTheFrameIsABoxTitledWithTheGame) {
    ActionFixture f;
    ProjectInfo().GameTitle = "My Game";
    ShowMessage(f.game, "Look!", false);
    ASSERT_EQ(f.g.state.dialogs.shown().size(), 1u);
    const MessageRequest& box = f.g.state.dialogs.shown()[0].request;
    EXPECT_EQ(box.title, "My Game");
    EXPECT_EQ(box.text, "Look!");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_FALSE(f.game.FrameMessageBox->Visible());
}

TEST(FrameMessage, PointerOverTheBandClosesTheInventory) {
    ActionFixture f;
    ShowMessage(f.game, "Hello", true);
    f.Calls();
    f.game.FrameMessageBox->events.mouseMove(*f.game.FrameMessageBox, {});
    EXPECT_EQ(f.Calls({"CloseInventoryStrip"}), QStringList({"CloseInventoryStrip"}));
}

} // namespace
} // namespace storyloom::test
