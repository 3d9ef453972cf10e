#pragma once

namespace storyloom::test {

// Lets events run for the given time (timers fire, deferred work happens).
// To wait for a condition, use WaitUntil of media_files.h.
void RunEventsFor(int milliseconds);

} // namespace storyloom::test
