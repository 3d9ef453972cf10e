#pragma once

#include "platform/pass_clock.h"

#include <QElapsedTimer>

namespace storyloom {

// Paces passes to the refresh rate of the primary screen (60 Hz when it cannot
// be told): each wait sleeps in an event loop until the next refresh is due,
// and a pass that took longer than one refresh still lets events run once.
class DisplayPassClock : public PassClock {
public:
    DisplayPassClock();
    double Now() override;
    void WaitForNextPass() override;

private:
    QElapsedTimer clock_;
    qint64 refreshNs_;
    qint64 nextDueNs_ = 0;
};

} // namespace storyloom
