#pragma once

namespace storyloom {

// The time base of an animation drawn in passes: an elapsed-time clock that
// does not depend on the time of day, and the pause between two passes, in
// which the window's pending events run.
class PassClock {
public:
    virtual ~PassClock() = default;
    // Seconds since some fixed moment, with fractions.
    virtual double Now() = 0;
    // Sleeps on events until the display is due for the next pass; clicks,
    // keys and timers run meanwhile.
    virtual void WaitForNextPass() = 0;
};

} // namespace storyloom
