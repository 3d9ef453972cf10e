/*
 * Checks that each WaitForNextPass runs the events queued before it, here a zero-delay timer. It
 * also checks that Now strictly increases from one pass to the next.
 */
#include "platform/display_pass_clock.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(DisplayPassClock, LetsPendingEventsRunBetweenPassesOnAClockThatOnlyGrows) {
    DisplayPassClock clock;
    int eventsRun = 0;
    double previous = clock.Now();
    for (int pass = 0; pass < 3; ++pass) {
        QTimer::singleShot(0, [&] { ++eventsRun; });
        clock.WaitForNextPass();
        EXPECT_EQ(eventsRun, pass + 1);
        const double now = clock.Now();
        EXPECT_GT(now, previous);
        previous = now;
    }
}

} // namespace
} // namespace storyloom
