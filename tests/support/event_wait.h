#pragma once

#include <functional>

namespace storyloom::test {

// Lets events run for the given time (timers fire, deferred work happens).
void RunEventsFor(int milliseconds);

// Lets events run until the condition holds or the time is up; returns the condition.
bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMilliseconds);

} // namespace storyloom::test
