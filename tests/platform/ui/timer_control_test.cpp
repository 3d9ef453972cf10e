/*
 * Tests TimerControl against real event loop time. LetEventsRunFor processes events for the given
 * number of milliseconds, and test::WaitUntil checks a condition until it holds or the timeout in
 * milliseconds runs out. The tests cover a zero interval never firing, enabling or disabling,
 * setting Enabled or Interval restarting the count, a handler not being entered again while it
 * runs events, and the Tag reaching the handler.
 */
#include "platform/ui/timer_control.h"
#include "platform/event_wait.h"
#include "support/media_files.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(TimerControl, FiresEveryIntervalWhileEnabledAndNeverAtZero) {
    QObject owner;
    TimerControl timer("Timer1", &owner);
    int fired = 0;
    timer.onTimer = [&](TimerControl&) { ++fired; };
    LetEventsRunFor(60);
    // The timer is enabled at this point, yet it does not fire while the interval is 0.
    EXPECT_EQ(fired, 0) << "interval 0 never fires, even enabled";
    timer.SetInterval(10);
    // At 10 ms, three ticks are given up to 2 seconds.
    EXPECT_TRUE(test::WaitUntil([&] { return fired >= 3; }, 2000));
    timer.SetEnabled(false);
    const int stopped = fired;
    LetEventsRunFor(60);
    EXPECT_EQ(fired, stopped);
}

TEST(TimerControl, SettingEnabledOrIntervalStartsTheCountAgain) {
    QObject owner;
    TimerControl timer("Timer1", &owner);
    int fired = 0;
    timer.onTimer = [&](TimerControl&) { ++fired; };
    // Each SetEnabled(true) or SetInterval call restarts the 400 ms count, and only 150 ms pass
    // between calls, so it never reaches 400.
    timer.SetInterval(400);
    // Touched every 150 ms, a 400 ms timer never gets to fire.
    for (int i = 0; i < 3; ++i) {
        LetEventsRunFor(150);
        timer.SetEnabled(true);
        LetEventsRunFor(150);
        timer.SetInterval(400);
    }
    EXPECT_EQ(fired, 0);
    // Once nothing restarts it, the timer fires once within 3 seconds.
    EXPECT_TRUE(test::WaitUntil([&] { return fired == 1; }, 3000));
}

TEST(TimerControl, AHandlerThatLetsEventsRunIsNotEnteredAgain) {
    QObject owner;
    TimerControl timer("Timer1", &owner);
    int depth = 0, deepest = 0, fired = 0;
    timer.onTimer = [&](TimerControl&) {
        ++fired;
        deepest = std::max(deepest, ++depth);
        // Events run for 40 ms here, about eight 5 ms intervals, yet deepest stays at 1, so no
        // tick calls the handler again while it runs.
        LetEventsRunFor(40);
        --depth;
    };
    timer.SetInterval(5);
    EXPECT_TRUE(test::WaitUntil([&] { return fired >= 2; }, 2000));
    timer.SetEnabled(false);
    EXPECT_EQ(deepest, 1);
}

TEST(TimerControl, TheTagTravelsWithTheTimer) {
    QObject owner;
    TimerControl timer("Timer1", &owner);
    QString seen;
    timer.SetTag("[last visited frame]");
    timer.onTimer = [&](TimerControl& t) {
        seen = t.Tag();
        // The handler turns its own timer off, so seen is written only once.
        t.SetEnabled(false);
    };
    timer.SetInterval(5);
    EXPECT_TRUE(test::WaitUntil([&] { return !seen.isEmpty(); }, 2000));
    EXPECT_EQ(seen, "[last visited frame]");
}

} // namespace
} // namespace storyloom
