/*
 * Tests the game window's keyboard handling, frame timer and life cycle against a GameFixture,
 * which writes frame files into a project folder and logs every subsystem call the window makes
 * through RecordingServices. Each case builds a fresh fixture and only then changes GameFlags or
 * ProjectInfo, before the call under test. Results are read from the recorded call list, often
 * filtered with Only, from the fixture's dialog log, and from the window's timers, title and
 * visible state. Some tests run the Qt event loop for a fixed number of milliseconds so that
 * timers and deferred work can fire.
 */
#include "core/game_fixture.h"

#include "core/game_flags.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_control.h"
#include "platform/ui/timer_control.h"
#include "project/interface_texts.h"
#include "project/project_information.h"
#include "platform/event_wait.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// Key codes as passed to Form_KeyDown, and the modifier bits of its second argument; kCtrl |
// kShift means both are held.
constexpr int kEsc = 27, kF9 = 120, kF10 = 121, kF11 = 122, kF12 = 123, kCtrl = 2, kShift = 1;

// Esc always sets StopMovie and InterruptRequested. It toggles the menu bar only when no video
// plays (movie status "Playing") and no transition runs.
TEST(GameKeyboard, EscTogglesTheMenusUnlessAVideoOrTransitionRuns) {
    const struct {
        const char* what;
        QString movieStatus;
        bool transition;
        bool menusAfter;
    } cases[] = {{"idle", "", false, true}, {"video", "Playing", false, false}, {"transition", "stopped", true, false}};
    for (const auto& c : cases) {
        GameFixture g;
        g.services.menusVisible = false; // full screen, the menu bar starts hidden
        g.services.movieStatus = c.movieStatus;
        GameFlags().TransitionRunning = c.transition;
        g.game->StopMovie = false;
        GameFlags().InterruptRequested = false;
        g.game->Form_KeyDown(kEsc, 0);
        EXPECT_EQ(g.services.menusVisible, c.menusAfter) << c.what;
        EXPECT_TRUE(g.game->StopMovie) << c.what;
        EXPECT_TRUE(GameFlags().InterruptRequested) << c.what;
    }
    // A fresh fixture checks the toggle itself: the first Esc shows the menus and the second hides
    // them.
    GameFixture g;
    g.services.menusVisible = false;
    g.game->Form_KeyDown(kEsc, 0);
    g.game->Form_KeyDown(kEsc, 0);
    EXPECT_FALSE(g.services.menusVisible) << "a second Esc hides them again";
}

// Save and load need the Ctrl bit alone (Ctrl+Shift does nothing), the matching letter, and the
// option not disabled in ProjectInfo. 'L' with no modifier does nothing.
TEST(GameKeyboard, CtrlCommandsNeedExactlyCtrlAndTheirOption) {
    const struct {
        int key, shift;
        bool disableSave, disableLoad;
        QStringList calls;
    } cases[] = {
        {'S', kCtrl, false, false, {"mnuSaveGame_Click"}},
        {'S', kCtrl | kShift, false, false, {}},
        {'S', kCtrl, true, false, {}},
        {'L', kCtrl, false, false, {"mnuLoadGame_Click"}},
        {'L', kCtrl, false, true, {}},
        {'L', 0, false, false, {}},
    };
    for (const auto& c : cases) {
        GameFixture g;
        ProjectInfo().DisableSaveGame = c.disableSave;
        ProjectInfo().DisableLoadGame = c.disableLoad;
        g.game->Form_KeyDown(c.key, c.shift);
        // The whole call list must match, so any extra recorded call also fails the case.
        EXPECT_EQ(g.services.calls, c.calls) << char(c.key) << c.shift;
    }
}

// Ctrl+Q shows exactly one yes/no question, titled with the game name "Test" and worded with
// interface text 10. Only a "yes" answer enables TimerUnloadMe.
TEST(GameKeyboard, CtrlQAsksBeforeEnding) {
    for (const bool yes : {false, true}) {
        GameFixture g;
        // The answer is queued before the key is sent, so the dialog returns it when it is shown.
        g.state.dialogs.Answer(yes ? "yes" : "no");
        g.game->Form_KeyDown('Q', kCtrl);
        ASSERT_EQ(g.state.dialogs.shown().size(), 1u);
        const MessageRequest& box = g.state.dialogs.shown()[0].request;
        EXPECT_EQ(box.icon, MsgIcon::Question);
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.title, "Test");
        EXPECT_EQ(box.text, UiTexts(10));
        EXPECT_EQ(g.game->TimerUnloadMe->Enabled(), yes);
    }
}

// F9, F10, F11, F12 must come in a row. Another key in between or a repeated key breaks the
// sequence. Keys typed before it do not matter, and a second full sequence still reveals the menu.
TEST(GameKeyboard, HiddenSequenceRevealsTheDebugMenu) {
    const struct {
        std::vector<int> keys;
        bool revealed;
    } cases[] = {
        {{kF9, kF10, kF11, kF12}, true},
        {{kF9, kF9, kF10, kF11, kF12}, false},
        {{kF9, kF10, kF9, kF10, kF11, kF12}, false},
        {{kF9, kF10, kEsc, kF11, kF12}, false},
        {{'A', kF9, kF10, kF11, kF12}, true},
        {{kF9, kF10, kF11, kF12, kF9, kF10, kF11, kF12}, true},
    };
    for (const auto& c : cases) {
        GameFixture g;
        for (int key : c.keys) g.game->Form_KeyDown(key, 0);
        // The failure message prints only the length of the key list to tell the cases apart.
        EXPECT_EQ(g.services.calls.contains("ShowDebugMenu"), c.revealed) << c.keys.size();
    }
}

// Builds a frame whose only non-default items are the timer, which fires after `seconds` and opens
// `target`.
FrameDescription TimedFrame(double seconds, const QString& target) {
    FrameDescription f;
    f.timer = true;
    f.timerSeconds = seconds;
    f.timerTarget = target;
    return f;
}

// The timer opens its target, and "[Last Visited Frame]" goes back one history step. Start → Hall
// gives {"Start", "Hall"}; going back drops "Hall" and leaves {"Start"}. Each change logs one
// "FadeStep 1". Timer1_Timer is called directly, so nothing waits for the interval.
TEST(FrameTimer, GoesToItsTargetOrBack) {
    GameFixture g;
    FrameDescription start = TimedFrame(0.05, "Hall");
    g.WriteFrame("Start", start);
    FrameDescription hall = TimedFrame(0.05, "[Last Visited Frame]");
    g.WriteFrame("Hall", hall);
    g.game->OpenFrame("Start", false, 0, 0);
    g.game->Timer1_Timer();
    EXPECT_EQ(g.game->CurrentFrameName, "Hall");
    g.game->Timer1_Timer();
    EXPECT_EQ(g.game->CurrentFrameName, "Start");
    EXPECT_EQ(g.game->FramesHistory, QStringList({"Start"}));
    EXPECT_EQ(g.services.Only({"FadeStep"}), QStringList({"FadeStep 1", "FadeStep 1"}));
}

// The target here is written in lower case. With a single history entry there is nowhere to go
// back to, so the frame stays "Start" and the timer keeps firing. In 120 ms a 20 ms timer fires at
// least twice, yet ResetTimedEvents is logged only once, from the first open.
TEST(FrameTimer, LastVisitedFrameWithOneEntryKeepsFiring) {
    GameFixture g;
    FrameDescription f = TimedFrame(0.02, "[last visited frame]");
    g.WriteFrame("Start", f);
    g.game->OpenFrame("Start", false, 0, 0);
    LetEventsRunFor(120);
    EXPECT_EQ(g.game->CurrentFrameName, "Start");
    EXPECT_GE(g.services.Only({"FadeStep"}).size(), 2);
    EXPECT_EQ(g.services.Only({"ResetTimedEvents"}).size(), 1) << "the frame never opened again";
}

// While the inventory moves, a firing timer re-arms itself for 1000 ms instead of changing frame.
// Once GameStopped is set, the next firing disables it. No message appears, so the frame
// "Elsewhere", which has no file, was never requested.
TEST(FrameTimer, WaitsForTheInventoryAndStopsWithTheGame) {
    GameFixture g;
    FrameDescription f = TimedFrame(0.5, "Elsewhere");
    g.WriteFrame("Start", f);
    g.game->OpenFrame("Start", false, 0, 0);
    g.services.inventoryMoving = true;
    g.game->Timer1_Timer();
    EXPECT_EQ(g.game->Timer1->Interval(), 1000);
    EXPECT_TRUE(g.game->Timer1->Enabled());
    g.services.inventoryMoving = false;
    GameFlags().GameStopped = true;
    g.game->Timer1_Timer();
    EXPECT_FALSE(g.game->Timer1->Enabled());
    EXPECT_EQ(g.Messages(), QStringList()) << "no frame was asked for";
}

// With timerWithTransition the change uses transition 6, and the duration in milliseconds becomes
// seconds: 1500 → 1.5. No EnableTimerAudioFade is logged. Clearing the calls after the open keeps
// only the calls made by the timer.
TEST(FrameTimer, ChangesFrameWithTheGameWideTransition) {
    GameFixture g;
    FrameDescription f = TimedFrame(1, "Start");
    f.timerWithTransition = true;
    f.timerTransitionDuration = 1500;
    f.timerTransitionNumber = 6;
    g.WriteFrame("Start", f);
    g.game->OpenFrame("Start", false, 0, 0);
    g.services.calls.clear();
    g.game->Timer1_Timer();
    EXPECT_EQ(g.services.Only({"TransitionStep1", "TransitionStep2", "EnableTimerAudioFade"}),
              QStringList({"TransitionStep1 6", "TransitionStep2 6 1.5"}));
}

// StartUnloading sets StopMovie at once but defers the unload: right after the call the window is
// not unloaded and Timer1 still runs. After 250 ms of events the window is hidden and
// AfterGameWindowUnloaded has run exactly once. The log shows pause, stop movie, stop players in
// that order. The 5 s timer keeps it from firing meanwhile.
TEST(GameLifeCycle, UnloadComesAfterTheCallerAndStopsEverything) {
    GameFixture g;
    g.WriteFrame("Start", TimedFrame(5, "Start"));
    g.game->OpenFrame("Start", false, 0, 0);
    g.game->ShowGame();
    g.services.calls.clear();
    g.game->StartUnloading();
    EXPECT_TRUE(g.game->StopMovie);
    EXPECT_FALSE(g.game->IsUnloaded()) << "not before the handler returned";
    EXPECT_TRUE(g.game->Timer1->Enabled());
    LetEventsRunFor(250);
    EXPECT_TRUE(g.game->IsUnloaded());
    EXPECT_FALSE(g.game->isVisible());
    EXPECT_EQ(g.services.unloadedCount, 1);
    EXPECT_EQ(g.services.Only({"PauseTimedEvents", "StopMovie", "StopAllPlayers"}),
              QStringList({"PauseTimedEvents", "StopMovie", "StopAllPlayers"}));
    EXPECT_FALSE(g.game->Timer1->Enabled());
}

// ResetAll empties the history, the variables and the disappear list, clears GameStopped, sets
// InterruptRequested and stops Timer1. It also sizes BackImage to the 40 x 30 game and titles the
// window with the game name followed by a space.
TEST(GameLifeCycle, ResetClearsTheGame) {
    GameFixture g;
    // The variables file is the header "Variables" followed by one name per item, so this defines
    // the single variable "door".
    g.project.Write("Config/Variables", {"Variables", "door"});
    g.WriteFrame("Start", {});
    // StartNewGame opens the start frame "Start", written just above with default items, so the
    // history holds that one entry.
    g.game->StartNewGame();
    g.game->variables.Disappear.Add("Start", 1);
    GameFlags().GameStopped = true;
    ASSERT_EQ(g.game->FramesHistory, QStringList({"Start"}));
    ASSERT_EQ(g.game->variables.Variables.Count(), 1);
    g.game->ResetAll();
    EXPECT_EQ(g.game->FramesHistory, QStringList());
    EXPECT_EQ(g.game->variables.Variables.Count(), 0);
    EXPECT_EQ(g.game->variables.Disappear.Count(), 0);
    EXPECT_FALSE(GameFlags().GameStopped);
    EXPECT_TRUE(GameFlags().InterruptRequested);
    EXPECT_FALSE(g.game->Timer1->Enabled());
    EXPECT_EQ(g.game->BackImage->RectPx(), QRect(0, 0, 40, 30));
    EXPECT_EQ(g.game->windowTitle(), "Test ");
}

} // namespace
} // namespace storyloom::test

namespace storyloom::test {
namespace {

// In a window the canvas is exactly the game size. Full screen (RunInWindow false, applied through
// ResetAll) leaves the title empty and fits the largest 40:30 rectangle centred on the canvas. For
// example, a 1920 x 1080 canvas gives 1440 x 1080 at x = 240. The corners of that rectangle map
// back to game pixels (0, 0) and (39, 29).
TEST(GameLifeCycle, ShowsTheGameInAWindowOfItsSizeOrScaledFullScreen) {
    GameFixture g;
    g.game->ShowGame();
    EXPECT_EQ(g.game->canvas->size(), QSize(40, 30));
    EXPECT_EQ(g.game->canvas->TargetRect(), QRect(0, 0, 40, 30));
    g.game->hide();

    ProjectInfo().RunInWindow = false;
    g.game->ResetAll();
    g.game->ShowGame();
    LetEventsRunFor(50);
    EXPECT_EQ(g.game->windowTitle(), "");
    const QSize screen = g.game->canvas->size();
    const QRect target = g.game->canvas->TargetRect();
    // Cross-multiplying checks that width:height is 40:30 without rounding through a division.
    EXPECT_EQ(target.width() * 30, target.height() * 40) << "the aspect is kept";
    EXPECT_EQ(target.center(), QRect(QPoint(), screen).center());
    EXPECT_TRUE(target.width() == screen.width() || target.height() == screen.height()) << "the largest that fits";
    EXPECT_EQ(g.game->canvas->WidgetToGame(target.topLeft()), QPoint(0, 0));
    EXPECT_EQ(g.game->canvas->WidgetToGame(target.bottomRight()), QPoint(39, 29));
}

} // namespace
} // namespace storyloom::test
