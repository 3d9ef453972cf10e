/*
 * Checks that LetEventsRunUntil processes events while it waits. It must return true once an event
 * makes the condition true, and false when the bound in milliseconds passes first.
 */
#include "platform/event_wait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(LetEventsRunUntil, EndsWhenAnEventMakesTheConditionTrue) {
    bool done = false;
    QTimer::singleShot(20, [&] { done = true; });
    EXPECT_TRUE(LetEventsRunUntil([&] { return done; }, 60'000));
}

TEST(LetEventsRunUntil, GivesUpAfterItsBound) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(LetEventsRunUntil([] { return false; }, 40));
    // Taking more than 40 ms shows it waited out the whole bound rather than giving up early.
    EXPECT_GT(clock.elapsed(), 40);
}

} // namespace
} // namespace storyloom
