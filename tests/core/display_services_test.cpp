#include "core/display_services.h"
#include "core/game_fixture.h"
#include "core/game_flags.h"
#include "platform/ui/canvas.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"
#include "project/multi_cd.h"
#include "project/project_information.h"
#include "project/resolutions.h"
#include "script/script_host.h"
#include "state/game_snapshot.h"
#include "support/clean_state.h"
#include "support/fake_display.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

using Change = FakeDisplay::Change;

// A full-screen game on a desktop of 1280 x 1024, its mode recorded at
// start-up, with the display services joined to the window.
struct DisplayFixture : GameFixture {
    DisplayFixture() {
        ProjectInfo().RunInWindow = false;
        SetDisplaySettleTime(0);
        SaveDisplayMode();
        InstallDisplayServices(*game);
        // As a full-screen window gives it: the whole desktop.
        game->canvas->setMinimumSize(0, 0);
        game->canvas->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        game->canvas->resize(1280, 1024);
    }
    void Run(const QString& script) {
        EXPECT_FALSE(ScriptHost::Of(*game).ExecuteVBScript(script, true)) << Messages().join("|").toStdString();
    }
    FakeDisplay display{{1280, 1024}, 60};
};

TEST(DisplayServices, AScriptSwitchShowsTheGameOnTheSwitchedModeAndTheEndOfTheGameGoesBack) {
    DisplayFixture g;
    g.Run("Action.ChangeDisplayResolution 2\r\nMsgBox GetDisplayResolutionX & \"x\" & GetDisplayResolutionY");
    EXPECT_EQ(g.Messages(), QStringList({"800x600"}));
    // The window centred itself again: the 40 x 30 picture lies in the middle
    // of an 800 x 600 screen enlarged to the desktop (by 1.6, aspect kept).
    EXPECT_DOUBLE_EQ(g.game->canvas->ScaleFactor(), 1.6);
    EXPECT_EQ(g.game->canvas->TargetRect(), QRect(608, 488, 64, 48));
    // Numbers without a mode, and the mode already set, change nothing.
    g.Run("Action.ChangeDisplayResolution 0\r\nAction.ChangeDisplayResolution 4\r\n"
          "Action.ChangeDisplayResolution 2");
    EXPECT_EQ(g.display.changes, (std::vector<Change>{{{800, 600}, std::nullopt}}));

    g.game->Form_Unload();
    EXPECT_EQ(g.display.changes,
              (std::vector<Change>{{{800, 600}, std::nullopt}, {{1280, 1024}, 60}}));
    EXPECT_EQ(g.display.ScreenSize(), QSize(1280, 1024));
    // The next game is shown on the desktop itself again.
    g.game->ResetAll();
    EXPECT_EQ(g.game->canvas->TargetRect(), QRect(0, 0, 1280, 960).translated(0, 32));
}

TEST(DisplayServices, AGameInAWindowIsNotEnlargedByASwitchedMode) {
    DisplayFixture g;
    ProjectInfo().RunInWindow = true;
    g.Run("Action.ChangeDisplayResolution 1");
    EXPECT_EQ(g.display.ScreenSize(), QSize(640, 480));
    g.game->CenterWindowAndPictureBox();
    EXPECT_EQ(g.game->canvas->TargetRect().size(), QSize(40, 30));
}

TEST(DisplayServices, TheModeForLoadedGamesLastsUntilTheNextReset) {
    DisplayFixture g;
    const auto requested = [] { return SavedGameHooksInUse().ResolutionOnLoadGame(); };
    EXPECT_EQ(requested(), 0);
    g.Run("Action.ChangeDisplayResolutionOnLoadGame 3");
    EXPECT_EQ(requested(), 3);
    EXPECT_TRUE(g.display.changes.empty()) << "only loading a game switches";
    g.game->ResetAll();
    EXPECT_EQ(requested(), 0);
}

TEST(DisplayServices, ADiscRequestHaltsTheGameAndGivesTheTimersBack) {
    DisplayFixture g;
    g.game->Timer1->SetInterval(5000);
    g.game->Timer1->SetEnabled(true);
    g.game->TimerMessageBox->SetEnabled(false);
    const GameTimerStates noted = CdRequestHooks().NoteTimers();
    EXPECT_TRUE(noted.Timer1);
    EXPECT_FALSE(noted.TimerMessageBox);

    g.services.calls.clear();
    CdRequestHooks().HaltEverything();
    EXPECT_FALSE(g.game->Timer1->Enabled());
    EXPECT_FALSE(GameFlags().GameStopped) << "a halted game is not a stopped one";
    EXPECT_EQ(g.services.Only({"PauseTimedEvents", "StopMovie", "StopAllPlayers"}),
              QStringList({"PauseTimedEvents", "StopMovie", "StopAllPlayers"}));

    g.services.calls.clear();
    CdRequestHooks().ResumeTimers(noted);
    EXPECT_TRUE(g.game->Timer1->Enabled());
    EXPECT_FALSE(g.game->TimerMessageBox->Enabled());
    EXPECT_EQ(g.services.Only({"StartTimedEvents"}), QStringList({"StartTimedEvents"}));

    // Giving up stops the game the way a script's StopEverything does.
    CdRequestHooks().StopEverything();
    EXPECT_TRUE(GameFlags().GameStopped);
    EXPECT_FALSE(g.game->PictureBox->Visible());
    EXPECT_TRUE(g.services.menusVisible);
}

TEST(DisplayServices, TheHooksGoWithTheWindow) {
    {
        DisplayFixture g;
        EXPECT_TRUE(bool(CdRequestHooks().NoteTimers));
        EXPECT_TRUE(bool(SavedGameHooksInUse().ResolutionOnLoadGame));
    }
    EXPECT_FALSE(bool(CdRequestHooks().NoteTimers));
    EXPECT_FALSE(bool(SavedGameHooksInUse().ResolutionOnLoadGame));
    // A switch without a window only switches.
    CleanState state;
    FakeDisplay display({1280, 1024});
    SetDisplaySettleTime(0);
    SwitchDisplayResolution(1);
    EXPECT_EQ(display.ScreenSize(), QSize(640, 480));
}

} // namespace
} // namespace storyloom::test
