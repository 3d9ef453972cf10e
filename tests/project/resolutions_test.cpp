/*
 * Tests the display-resolution functions against a FakeDisplay that records each change request
 * and a VirtualDisplay that only pretends. SaveDisplayMode records the mode at the start;
 * ResolutionAlreadySet compares that recorded mode, not the current one, with the game's
 * DisplayResolution; SwitchDisplayResolution changes the mode, waits the settle time and calls the
 * centring callback; RestoreDisplayMode goes back to the recorded mode. Failures are reported
 * through the recorded dialogs.
 */
#include "platform/runtime_error.h"
#include "platform/virtual_display.h"
#include "project/initialize_project.h"
#include "project/interface_texts.h"
#include "project/project_information.h"
#include "project/resolutions.h"
#include "support/clean_state.h"
#include "support/fake_display.h"
#include "support/fixture_project.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

using Change = FakeDisplay::Change;

const QString kReportStart = "An error has occurred. The program may not work properly. Press 'Esc' and the click "
                             "'Exit' to quit.\r\n\r\nError description:";

class Resolutions : public ::testing::Test {
protected:
    // A settle time of 0 keeps switches from waiting, and the centring callback only counts its
    // calls.
    Resolutions() {
        FillUiTexts(0);
        SetDisplaySettleTime(0);
        SetCenterWindowAndPictureBox([this] { ++centred; });
    }
    CleanState state;
    int centred = 0;
};

TEST_F(Resolutions, AlreadySetComparesTheRecordedModeWithTheGamesResolution) {
    struct Case {
        QSize recorded;
        qint16 resolution;
        bool expected;
    };
    // DisplayResolution 0, 1 and 2 stand for 640x480, 800x600 and 1024x768; width and height must
    // both match, and 3 or -1 give false.
    const Case cases[] = {
        {{640, 480}, 0, true},    {{800, 600}, 1, true},    {{1024, 768}, 2, true},
        {{800, 600}, 0, false},   {{640, 480}, 1, false},   {{1024, 600}, 2, false},
        {{1280, 1024}, 2, false}, {{1024, 768}, 3, false},  {{640, 480}, -1, false},
    };
    for (const Case& c : cases) {
        FakeDisplay display(c.recorded);
        ProjectInfo().DisplayResolution = c.resolution;
        SaveDisplayMode();
        EXPECT_EQ(ResolutionAlreadySet(), c.expected) << c.recorded.width() << "x" << c.recorded.height() << " / "
                                                      << c.resolution;
    }
}

TEST_F(Resolutions, AlreadySetLooksAtTheModeOfTheStartNotAtTheCurrentOne) {
    FakeDisplay display({1280, 1024});
    ProjectInfo().DisplayResolution = 1;
    EXPECT_FALSE(ResolutionAlreadySet()); // nothing recorded yet
    SaveDisplayMode();
    // Switch numbers count from 1, so 2 gives 800x600, the mode DisplayResolution 1 names.
    SwitchDisplayResolution(2);
    EXPECT_EQ(GetScreenWidth(), 800);
    // The current width is now 800, but the recorded 1280x1024 decides, so the answer stays false.
    EXPECT_FALSE(ResolutionAlreadySet());
}

TEST_F(Resolutions, SwitchChangesOnlyWhenTheWidthDiffers) {
    struct Case {
        QSize screen;
        int number;
        std::vector<Change> expected;
    };
    // Only the width is compared, so 800x480 counts as done for 2; numbers outside 1 to 3 change
    // nothing, and a switch asks for no refresh rate.
    const Case cases[] = {
        {{1280, 1024}, 1, {{{640, 480}, std::nullopt}}},
        {{1280, 1024}, 2, {{{800, 600}, std::nullopt}}},
        {{1280, 1024}, 3, {{{1024, 768}, std::nullopt}}},
        {{640, 400}, 3, {{{1024, 768}, std::nullopt}}},
        {{800, 480}, 2, {}}, // the height is not compared
        {{800, 600}, 2, {}},
        {{1024, 768}, 3, {}},
        {{1280, 1024}, 0, {}},
        {{1280, 1024}, 4, {}},
        {{1280, 1024}, 7, {}},
        {{1280, 1024}, -1, {}},
    };
    for (const Case& c : cases) {
        FakeDisplay display(c.screen);
        SaveDisplayMode();
        centred = 0;
        SwitchDisplayResolution(c.number);
        EXPECT_EQ(display.changes, c.expected) << c.screen.width() << " / " << c.number;
        // The window is centred once per real change and not at all otherwise.
        EXPECT_EQ(centred, c.expected.empty() ? 0 : 1) << c.screen.width() << " / " << c.number;
    }
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(Resolutions, ScreenSizeInPixelsAndTwipsFollowsTheSwitch) {
    FakeDisplay display({1280, 1024});
    EXPECT_EQ(GetScreenWidth(), 1280);
    EXPECT_EQ(GetScreenHeight(), 1024);
    SwitchDisplayResolution(3);
    EXPECT_EQ(GetScreenWidth(), 1024);
    EXPECT_EQ(GetScreenHeight(), 768);
    // Twips are pixels times 15: 1024 x 15 = 15360 and 768 x 15 = 11520.
    EXPECT_EQ(ScreenWidthTwips(), 15360);
    EXPECT_EQ(ScreenHeightTwips(), 11520);
}

TEST_F(Resolutions, RefusedModeIsReportedAndTheGameGoesOn) {
    FakeDisplay display({1280, 1024});
    // A refused mode and an unknown result give the same report and leave the screen at 1280.
    for (const auto answer : {DisplayDevice::BadMode, DisplayDevice::ChangeResult(-1)}) {
        display.answer = answer;
        state.dialogs.Clear();
        SwitchDisplayResolution(1);
        ASSERT_EQ(state.dialogs.shown().size(), 1u);
        const MessageRequest& box = state.dialogs.shown()[0].request;
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.text, kReportStart + " Unable to change display resolution. Mode not supported.");
        EXPECT_EQ(GetScreenWidth(), 1280);
    }
    // A mode that needs a restart is no failure.
    display.answer = DisplayDevice::RestartNeeded;
    state.dialogs.Clear();
    SwitchDisplayResolution(1);
    EXPECT_TRUE(state.dialogs.shown().empty());
    EXPECT_EQ(GetScreenWidth(), 640);
}

TEST_F(Resolutions, FailureDuringTheSwitchIsReportedWithItsDescription) {
    FakeDisplay display({1280, 1024});
    // A failure inside the centring step is reported with its description appended.
    SetCenterWindowAndPictureBox([] { throw RuntimeError(RuntimeError::InvalidPropertyValue); });
    SwitchDisplayResolution(2);
    EXPECT_EQ(state.dialogs.Texts(),
              QStringList{kReportStart + " Error changing display resolution. Invalid property value"});
}

TEST_F(Resolutions, SwitchLetsEventsRunForASecondBeforeCentring) {
    FakeDisplay display({1280, 1024});
    SetDisplaySettleTime(1000);
    QElapsedTimer clock;
    qint64 timerFiredAt = -1;
    qint64 centredAt = -1;
    SetCenterWindowAndPictureBox([&] { centredAt = clock.elapsed(); });
    QTimer::singleShot(300, [&] { timerFiredAt = clock.elapsed(); });
    clock.start();
    SwitchDisplayResolution(1);
    // The wait runs the event loop, so the 300 ms timer fires first and centring comes after at
    // least 1000 ms.
    EXPECT_GE(timerFiredAt, 0) << "events must run during the wait";
    EXPECT_GE(centredAt, 1000);
    EXPECT_LT(timerFiredAt, centredAt);
}

TEST_F(Resolutions, RestoreGoesBackToTheRecordedModeWithItsRefreshRate) {
    FakeDisplay display({1280, 1024}, 85);
    SaveDisplayMode();
    // Restore asks for nothing while the screen still has the recorded mode.
    RestoreDisplayMode();
    EXPECT_TRUE(display.changes.empty());

    SwitchDisplayResolution(1);
    RestoreDisplayMode();
    ASSERT_EQ(display.changes.size(), 2u);
    // Restore passes the recorded refresh rate, 85, where a switch passes none.
    EXPECT_EQ(display.changes[1], (Change{{1280, 1024}, 85}));

    // Unlike a switch, restore compares the height too, so 1280x960 is changed back.
    display.SetMode({1280, 960}); // the height alone differs
    RestoreDisplayMode();
    ASSERT_EQ(display.changes.size(), 3u);
    EXPECT_EQ(display.changes[2], (Change{{1280, 1024}, 85}));
    EXPECT_EQ(GetScreenHeight(), 1024);
}

TEST_F(Resolutions, StartUpRecordsTheModeBeforeAnythingChangesIt) {
    FixtureProject p;
    p.WriteGeneral();
    FakeDisplay display({800, 600});
    // Modes are installed before InitializeProject, which records 800x600 before anything changes
    // it.
    InstallDisplayModes();
    InitializeProject(p.Path());
    // The mode changes behind the program's back; ResolutionAlreadySet still answers from the
    // recorded 800x600, which DisplayResolution 1 names, and restore returns to it.
    display.SetMode({640, 480});
    ProjectInfo().DisplayResolution = 1;
    EXPECT_TRUE(ResolutionAlreadySet());
    RestoreDisplayMode();
    EXPECT_EQ(display.changes, (std::vector<Change>{{{800, 600}, 75}}));
}

TEST_F(Resolutions, RestoreWithoutARecordedModeChangesNothing) {
    FakeDisplay display({1280, 1024});
    display.SetMode({640, 480});
    // With nothing recorded there is no mode to return to: no request and no report.
    RestoreDisplayMode();
    EXPECT_TRUE(display.changes.empty());
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(Resolutions, VirtualDisplayShowsTheGamesModeUntilItIsRestored) {
    VirtualDisplay display([] { return QSize(1920, 1080); }, 60);
    // The virtual display becomes the device in use; it is uninstalled at the end, before the
    // local object goes away.
    DisplayDevice::Install(&display);
    SaveDisplayMode();
    // VirtualDisplaySize stays empty until a switch gives the game its own mode.
    EXPECT_EQ(VirtualDisplaySize(), std::nullopt);

    SwitchDisplayResolution(2);
    EXPECT_EQ(GetScreenWidth(), 800);
    EXPECT_EQ(GetScreenHeight(), 600);
    EXPECT_EQ(VirtualDisplaySize(), QSize(800, 600));
    // The desktop keeps its size; only the size the game sees changes.
    EXPECT_EQ(display.DesktopSize(), QSize(1920, 1080));

    RestoreDisplayMode();
    EXPECT_EQ(GetScreenWidth(), 1920);
    EXPECT_EQ(VirtualDisplaySize(), std::nullopt);
    DisplayDevice::Install(nullptr);
}

TEST(VirtualDisplayModes, RefusesOnlySizesNoWindowCanHave) {
    VirtualDisplay display([] { return QSize(1366, 768); });
    struct Case {
        QSize size;
        DisplayDevice::ChangeResult expected;
        QSize screen;
    };
    // Sizes with a non-positive side or a width of 100000 are refused and keep the last accepted
    // size, while a size larger than the desktop is accepted.
    const Case cases[] = {
        {{1024, 768}, DisplayDevice::Changed, {1024, 768}},
        {{0, 600}, DisplayDevice::BadMode, {1024, 768}},
        {{800, -1}, DisplayDevice::BadMode, {1024, 768}},
        {{100000, 600}, DisplayDevice::BadMode, {1024, 768}},
        {{2560, 1440}, DisplayDevice::Changed, {2560, 1440}}, // larger than the desktop: shown scaled down
        {{1366, 768}, DisplayDevice::Changed, {1366, 768}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(display.ChangeMode(c.size, 60), c.expected) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(display.ScreenSize(), c.screen) << c.size.width() << "x" << c.size.height();
    }
}

} // namespace
} // namespace storyloom
