#pragma once

#include <functional>

namespace storyloom {

// Lets the window's pending events run, sleeping between them, until `done`
// gives true or more than `timeoutMs` milliseconds have passed on an
// elapsed-time clock (the time of day does not matter). Returns done()'s
// last answer. `done` is asked at once, then at short intervals.
using EventWait = std::function<bool(const std::function<bool()>& done, int timeoutMs)>;

bool LetEventsRunUntil(const std::function<bool()>& done, int timeoutMs);

// Lets the window's events run for `milliseconds`, sleeping in between: a
// pause that keeps the program answering.
void LetEventsRunFor(int milliseconds);

} // namespace storyloom
