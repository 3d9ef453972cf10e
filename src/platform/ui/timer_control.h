#pragma once

#include "platform/ui/control.h"

#include <QTimer>
#include <functional>

namespace storyloom {

// A timer control: fires every Interval milliseconds while Enabled. An
// interval of 0 never fires. Setting Enabled or Interval starts the count
// again from zero. A firing that comes while the previous one's handler is
// still running (it may let events run) is dropped, so handlers never nest.
class TimerControl : public Control {
public:
    TimerControl(const QString& name, QObject* owner);

    // 0 to 65535; other values throw RuntimeError "Invalid property value".
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    void SetEnabled(bool enabled) override;

    std::function<void(TimerControl&)> onTimer;

    Control* Clone() const override;
    void Detach() override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    void Restart();
    void Fire();

    int interval_ = 0;
    bool firing_ = false;
    QTimer timer_;
};

} // namespace storyloom
