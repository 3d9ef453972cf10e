/*
 * Exercises TransitionsModule through a FakeTransitionHost that records every drawn pass, fade
 * step, capture, timer state and animation restart. ChangeFrame follows the module's two-step
 * protocol: TransitionStep1 runs while the old frame is on screen, the host's frame is then
 * replaced, and TransitionStep2 plays the effect towards the new frame. A ScriptedPassClock
 * supplies the time readings, with the first taken as the start, and counts the waits between
 * passes. Its betweenPasses hook runs code inside the effect, such as a nested frame change, a
 * click or an inspection of GameFlags and timers. The last tests swap in the real DisplayPassClock
 * and wall-clock time.
 */
#include "effects/transitions_module.h"

#include "core/game_flags.h"
#include "effects/fake_transition_host.h"
#include "platform/display_pass_clock.h"
#include "platform/settings_store.h"
#include "project/project_information.h"
#include "support/clean_state.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace storyloom {
namespace {

using testing::FakeTransitionHost;
using testing::Plain;
using testing::ScriptedPassClock;
using PausedTimer = TransitionHost::PausedTimer;

// At 32 × 24 the halfway split of a slide lies at x 16 or y 12, so the probes at 4 and 28, or 4
// and 20, fall clearly on either side of it.
constexpr QSize kFrame(32, 24);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

class Transitions : public ::testing::Test {
protected:

    // The frame changes from black to white the way a frame change does it.
    void ChangeFrame(TransitionsModule& module, FakeTransitionHost& host, int kind, double duration) {
        // Step 1 must run while the host still shows the black frame, because that is the outgoing
        // picture it has to keep.
        module.TransitionStep1(qint16(kind));
        host.frame = Plain(kFrame, kWhite);
        // Only after the frame is white does step 2 get the kind and duration, so the effect runs
        // from the kept black still to the new white frame.
        module.TransitionStep2(qint16(kind), duration);
    }

    // The dialogs reference is bound from state during member initialisation, so it has to stay
    // declared after state.
    CleanState state;
    ScriptedDialogs& dialogs = state.dialogs;
};

// The frames are plain greys, so the red channel of one pixel gives the grey level of the whole
// pass.
std::vector<int> GreyLevels(const std::vector<QImage>& passes) {
    std::vector<int> levels;
    for (const QImage& pass : passes) levels.push_back(qRed(pass.pixel(5, 5)));
    return levels;
}

TEST_F(Transitions, CrossFadeProgressFollowsTheClockAndEndsOnTheNewFrame) {
    // Kind 0 is expected to behave exactly like kind 1, the cross-fade, in this test.
    for (int kind : {0, 1}) {
        FakeTransitionHost host(Plain(kFrame, kBlack));
        // T0, then one reading per pass. At exactly the duration the loop
        // goes once more; the pass after it ends the loop.
        ScriptedPassClock clock({10.0, 10.0, 10.25, 10.5, 10.75, 11.0, 11.25});
        TransitionsModule module(host, clock);
        module.PlayTransition(kind, Plain(kFrame, kBlack), Plain(kFrame, kWhite), 1.0);
        // The levels are the progress times 255 rounded to nearest: 0.25 gives 63.75, shown as 64,
        // and 0.75 gives 191.25, shown as 191. Both the pass at 11.0 and the one at 11.25 show
        // 255.
        EXPECT_EQ(GreyLevels(host.passes), (std::vector<int>{0, 64, 128, 191, 255, 255})) << kind;
        // The fades follow the unclamped progress, then finish.
        EXPECT_EQ(host.fadeSteps, (std::vector<double>{0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.0})) << kind;
        // One wait per drawn pass, six in all; the last reading, 11.25, is the one that ends the
        // loop.
        EXPECT_EQ(clock.waits, 6);
        // The running flag is set only while the effect runs and is cleared once it returns.
        EXPECT_FALSE(GameFlags().TransitionRunning);
    }
}

TEST_F(Transitions, AFrameChangeHandledBetweenPassesLeavesTheRunningFadeWhole) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    ScriptedPassClock clock({0.0, 0.0, 0.5, 0.6, 0.7, 5.0});
    TransitionsModule module(host, clock);
    const QRgb red = qRgb(255, 0, 0);
    // The nested change runs inside the outer effect's first wait and draws on the same scripted
    // readings. The test only demands that neither effect reports a failure and that red, the
    // frame set last, stays on screen.
    clock.betweenPasses = [&](int wait) {
        if (wait != 1) return;
        module.TransitionStep1(1); // a key's handler changes frame again
        host.frame = Plain(kFrame, red);
        module.TransitionStep2(1, 1.0);
    };
    ChangeFrame(module, host, 1, 1.0);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(host.Screen(), Plain(kFrame, red));
}

TEST_F(Transitions, TheFirstPassAlwaysRunsAndALatePassDrawsTheEnd) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    // The start is 0 and the first pass reads 7.5, so with a duration of 2 the progress is 3.75.
    // That pass is still drawn, shows the full new frame, and is the only one.
    ScriptedPassClock clock({0.0, 7.5});
    TransitionsModule module(host, clock);
    module.PlayTransition(1, Plain(kFrame, kBlack), Plain(kFrame, kWhite), 2.0);
    EXPECT_EQ(GreyLevels(host.passes), std::vector<int>{255});
    EXPECT_EQ(host.fadeSteps, (std::vector<double>{3.75, 1.0}));
}

struct SlideSeen {
    int kind;
    QPoint onScreen;
    // For kind 2 at f = 0.5, x 4 lies left of the split at 16 and so shows the entering white
    // frame, while x 28 still shows the old black frame.
    QRgb halfway; // what that point shows at f = 0.5
};

TEST_F(Transitions, EachSlideMovesTheFramesTheRightWay) {
    const SlideSeen cases[] = {
        {2, {4, 5}, kWhite}, {2, {28, 5}, kBlack}, // the new frame enters from the left
        {3, {4, 5}, kBlack}, {3, {28, 5}, kWhite}, // from the right
        {4, {5, 4}, kWhite}, {4, {5, 20}, kBlack}, // from the top
        {5, {5, 4}, kBlack}, {5, {5, 20}, kWhite}, // from the bottom
    };
    for (const auto& c : cases) {
        FakeTransitionHost host(Plain(kFrame, kBlack));
        // The readings put the passes at f = 0, 0.5 and 1.5, so each slide draws exactly three
        // passes: the old frame, the halfway picture and the finished new frame.
        ScriptedPassClock clock({0.0, 0.0, 0.5, 1.5});
        TransitionsModule module(host, clock);
        module.PlayTransition(c.kind, Plain(kFrame, kBlack), Plain(kFrame, kWhite), 1.0);
        // This is an ASSERT, so a short pass list stops the case before passes[1] and passes[2]
        // are indexed.
        ASSERT_EQ(host.passes.size(), 3u) << c.kind;
        EXPECT_EQ(host.passes[0], Plain(kFrame, kBlack)) << c.kind;
        EXPECT_EQ(host.passes[1].pixel(c.onScreen), c.halfway) << c.kind;
        EXPECT_EQ(host.passes[2], Plain(kFrame, kWhite)) << c.kind;
        // No canvas is left showing once a slide has ended.
        EXPECT_FALSE(host.canvasShown) << c.kind;
    }
}

struct SkippedCase {
    int kind;
    double duration;
};

TEST_F(Transitions, AnUnknownKindOrNoDurationShowsTheNewFrameAtOnce) {
    // Kinds 6 and -1 lie outside the table, and durations of 0 or below leave no time to animate.
    // Kinds 1 and 3 are also tried with no duration.
    const SkippedCase cases[] = {{6, 1.0}, {-1, 1.0}, {1, 0.0}, {0, -2.0}, {3, 0.0}};
    for (const auto& c : cases) {
        FakeTransitionHost host(Plain(kFrame, kBlack));
        ScriptedPassClock clock({0.0});
        TransitionsModule module(host, clock);
        ChangeFrame(module, host, c.kind, c.duration);
        // Only the cross-fade kinds 0 and 1 draw the outgoing still in step 1, so they show one
        // pass and the slides show none. Either way no effect pass follows.
        EXPECT_EQ(host.passes.size(), (c.kind == 0 || c.kind == 1) ? 1u : 0u) << c.kind; // only the still
        EXPECT_EQ(clock.waits, 0) << c.kind;
        EXPECT_EQ(host.Screen(), Plain(kFrame, kWhite)) << c.kind;
        // Even a skipped effect finishes the fades exactly once, at 1.0.
        EXPECT_EQ(host.fadeSteps, std::vector<double>{1.0}) << c.kind;
        EXPECT_TRUE(dialogs.shown().empty()) << c.kind;
    }
}

TEST_F(Transitions, AClickEndsTheEffectAtTheNextPassWithTheNewFrameShown) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    ScriptedPassClock clock({0.0, 0.0, 0.1, 0.2, 0.3, 0.4});
    std::vector<bool> runningDuringPasses;
    // The hook sees the running flag after each pass. At the second wait it raises the interrupt,
    // the way a click's handler would, so the pass after it ends the effect.
    clock.betweenPasses = [&](int wait) {
        runningDuringPasses.push_back(GameFlags().TransitionRunning);
        if (wait == 2) GameFlags().InterruptRequested = true;
    };
    GameFlags().InterruptRequested = true; // left over from before: cleared when the effect starts
    TransitionsModule module(host, clock);
    ChangeFrame(module, host, 1, 2.0);
    // The readings at 0.3 and 0.4 are never used: the interrupt raised at the second wait stops
    // the loop before a third effect pass.
    EXPECT_EQ(host.passes.size(), 3u); // the still, then two passes
    EXPECT_EQ(runningDuringPasses, (std::vector<bool>{true, true}));
    EXPECT_FALSE(GameFlags().InterruptRequested);
    EXPECT_FALSE(GameFlags().TransitionRunning);
    EXPECT_EQ(host.Screen(), Plain(kFrame, kWhite));
    EXPECT_EQ(host.fadeSteps.back(), 1.0);
}

TEST_F(Transitions, TheOutgoingStillCoversTheFrameWhileTheNewOneIsBuilt) {
    for (int kind : {1, 2}) {
        FakeTransitionHost host(Plain(kFrame, kBlack));
        ScriptedPassClock clock({0.0, 0.0, 0.5, 1.5});
        TransitionsModule module(host, clock);
        module.TransitionStep1(qint16(kind));
        host.frame = Plain(kFrame, kWhite);
        // A cross-fade hides the building behind the still; a slide does not.
        EXPECT_EQ(host.Screen(), Plain(kFrame, kind == 1 ? kBlack : kWhite)) << kind;
        module.TransitionStep2(qint16(kind), 1.0);
        // For the cross-fade the passes are the still, then f = 0, then f = 0.5, so index 2 is
        // grey 128. For the slide index 1 is f = 0.5, where x 2 already shows the entering white
        // frame.
        EXPECT_EQ(host.passes[kind == 1 ? 2 : 1].pixel(2, 2), kind == 1 ? qRgb(128, 128, 128) : kWhite) << kind;
        EXPECT_EQ(host.Screen(), Plain(kFrame, kWhite)) << kind;
        // Each effect makes two captures; the failing-capture test picks one of them by number.
        EXPECT_EQ(host.captures, 2) << kind;
    }
}

TEST_F(Transitions, FrameAndMessageTimersPauseDuringTheEffectAndComeBackAsTheyWere) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    // The message-box timer starts off, so the test can check that it comes back off rather than
    // being switched on.
    host.timers[PausedTimer::TimerMessageBox] = false;
    ScriptedPassClock clock({0.0, 0.0, 0.5, 1.5});
    std::vector<std::pair<bool, bool>> timersDuringPasses;
    clock.betweenPasses = [&](int) {
        timersDuringPasses.push_back(
            {host.timers[PausedTimer::Timer1], host.timers[PausedTimer::TimerMessageBox]});
    };
    TransitionsModule module(host, clock);
    ChangeFrame(module, host, 4, 1.0);
    // All three passes run with both timers paused.
    EXPECT_EQ(timersDuringPasses, (std::vector<std::pair<bool, bool>>(3, {false, false})));
    EXPECT_TRUE(host.timers[PausedTimer::Timer1]);
    // Each timer is restored to its own earlier state: Timer1 on again, the message-box timer
    // still off.
    EXPECT_FALSE(host.timers[PausedTimer::TimerMessageBox]);
    EXPECT_EQ(host.animationRestarts, 1);
}

TEST_F(Transitions, SwitchedOffOrStoppedTheyDoNothing) {
    for (bool stopped : {false, true}) {
        FakeTransitionHost host(Plain(kFrame, kBlack));
        // The two rounds cover each guard alone. The first has transitions switched off and the
        // game running, the second has transitions on and the game stopped.
        host.transitionsDisabled = !stopped;
        GameFlags().GameStopped = stopped;
        host.timers[PausedTimer::Timer1] = true;
        ScriptedPassClock clock({0.0});
        TransitionsModule module(host, clock);
        ChangeFrame(module, host, 1, 1.0);
        EXPECT_EQ(host.captures, 0);
        EXPECT_TRUE(host.passes.empty());
        EXPECT_TRUE(host.fadeSteps.empty());
        EXPECT_EQ(host.animationRestarts, 0);
        // A timer that is never paused stays on.
        EXPECT_TRUE(host.timers[PausedTimer::Timer1]);
    }
}

TEST_F(Transitions, SwitchedOffWhileTheFrameIsBuiltTheStillGoesAway) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    ScriptedPassClock clock({0.0});
    TransitionsModule module(host, clock);
    module.TransitionStep1(1);
    host.frame = Plain(kFrame, kWhite);
    // This is checked in step 2, so the still that step 1 put up has to be removed, otherwise the
    // black frame would stay over the new one.
    host.transitionsDisabled = true; // the new frame's script switched them off
    module.TransitionStep2(1, 1.0);
    EXPECT_EQ(host.Screen(), Plain(kFrame, kWhite));
}

TEST_F(Transitions, AFailureIsReportedOnceUntilTheGameResetsAndTheFrameStillChanges) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    ScriptedPassClock clock({0.0, 0.0, 0.5, 1.5});
    TransitionsModule module(host, clock);
    host.timers[PausedTimer::Timer1] = true;
    // A null capture is the path that raises the one-time report. A capture that fails by number,
    // as in the next test, reports nothing.
    host.captureNull = true; // nothing to draw from: the effect fails
    ChangeFrame(module, host, 1, 1.0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].request.text.contains(
        " Error rendering the full-screen alphablending transitions. Make sure that the file 'Msimg32.dll' is in "
        "your Windows\\System directory. This message will not reappear until you restart the program. "));
    EXPECT_TRUE(module.AlphaBlendErrorShown());
    EXPECT_FALSE(GameFlags().TransitionRunning);
    // On this failure path the timers come back and animations restart, but the fades are never
    // brought to 1.0.
    EXPECT_TRUE(host.fadeSteps.empty()); // the fades are not finished on this path
    EXPECT_EQ(host.animationRestarts, 1);
    EXPECT_TRUE(host.timers[PausedTimer::Timer1]);
    EXPECT_FALSE(host.canvasShown);

    // While the shown flag is set, a second failure, even with another kind, adds no dialog.
    ChangeFrame(module, host, 2, 1.0);
    EXPECT_EQ(dialogs.shown().size(), 1u);

    // Clearing the flag re-arms the report, so the next failing effect, a slide here, shows it
    // again.
    module.SetAlphaBlendErrorShown(false); // the game window's reset
    ChangeFrame(module, host, 5, 1.0);
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(Transitions, AFailedCaptureStillGivesTheTimersAndTheFrameBack) {
    for (int failing : {1, 2}) {
        FakeTransitionHost host(Plain(kFrame, kBlack));
        // Failing the first capture and failing the second both have to leave the new frame
        // visible and Timer1 and the message-box timer on, with nothing reported.
        host.failCaptureNumber = failing;
        ScriptedPassClock clock({0.0, 0.0, 0.5, 1.5});
        TransitionsModule module(host, clock);
        ChangeFrame(module, host, 1, 1.0);
        EXPECT_EQ(host.Screen(), Plain(kFrame, kWhite)) << failing;
        EXPECT_TRUE(host.timers[PausedTimer::Timer1]) << failing;
        EXPECT_TRUE(host.timers[PausedTimer::TimerMessageBox]) << failing;
        EXPECT_TRUE(dialogs.shown().empty()) << failing;
    }
}

TEST_F(Transitions, OnTheDisplayClockAShortFadeRunsToItsEnd) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    DisplayPassClock clock;
    TransitionsModule module(host, clock);
    ChangeFrame(module, host, 1, 0.1);
    // Real timing gives an unknown number of passes, so only a lower bound is checked: the still,
    // at least one pass between, and the end.
    ASSERT_GE(host.passes.size(), 3u); // the still, at least one pass between, the end
    EXPECT_EQ(host.passes.back(), Plain(kFrame, kWhite));
    EXPECT_EQ(host.Screen(), Plain(kFrame, kWhite));
}

TEST_F(Transitions, OnTheDisplayClockAClickEndsALongFadeAtOnce) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    DisplayPassClock clock;
    TransitionsModule module(host, clock);
    // The single-shot can only fire if the display clock's waits let the Qt event loop run during
    // the effect.
    QTimer::singleShot(50, [] { GameFlags().InterruptRequested = true; }); // the click's handler
    QElapsedTimer elapsed;
    elapsed.start();
    ChangeFrame(module, host, 1, 60.0);
    // Thirty seconds is half the requested 60-second fade, so passing shows that the click, not
    // the duration, ended it.
    EXPECT_LT(elapsed.elapsed(), 30'000);
    EXPECT_EQ(host.Screen(), Plain(kFrame, kWhite));
    EXPECT_FALSE(GameFlags().InterruptRequested);
}

TEST_F(Transitions, TheSwitchInvertsTheCheckMarkAndStoresIt) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    ScriptedPassClock clock({0.0});
    TransitionsModule module(host, clock);
    ProjectInfo().ProjectName = "Pond game";
    // The size check confirms that the trailing spaces belong to the key, since the setting is
    // stored and read back under exactly these 18 characters.
    const QString key = QString::fromUtf8("Выкл\u037Eпереходы     ");
    ASSERT_EQ(key.size(), 18);
    // Each call inverts the switch. It starts on, so the first call disables transitions and
    // stores "True", and the second enables them and stores "False"; the "none" default would
    // reveal a value that was never written.
    for (bool disabled : {true, false}) {
        module.EnableOrDisableTransitions();
        EXPECT_EQ(host.transitionsDisabled, disabled);
        EXPECT_EQ(SettingsStore::Current().Get("Software", "Pond game", key, "none"), disabled ? "True" : "False");
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Transitions, TheTableNamesEveryKind) {
    FakeTransitionHost host(Plain(kFrame, kBlack));
    ScriptedPassClock clock({0.0});
    TransitionsModule module(host, clock);
    // The names are indexed by kind. Entry 0 is empty, 1 is the cross-fade and 2 to 5 are the
    // slides, which is why the count is 5 and not 6.
    EXPECT_EQ(module.TransitionNames(),
              QStringList({"", "Alphablending", "Slide Left", "Slide Right", "Slide Up", "Slide Down"}));
    EXPECT_EQ(TransitionsModule::TransitionCount, 5);
}

} // namespace
} // namespace storyloom
