/*
 * Drives a script timer from a QTimer. Every change to Enabled, Interval, copying or detaching
 * goes through Restart, which stops the QTimer and starts it again only when enabled, with a
 * nonzero interval and not detached. Each timeout calls Fire, which runs onTimer.
 */
#include "platform/ui/timer_control.h"

#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"

#include <QPointer>
#include <cmath>

namespace storyloom {

TimerControl::TimerControl(const QString& name, QObject* owner) : Control(name, owner) {
    // Precise timing keeps each firing close to the requested number of milliseconds.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Fire(); });
}

Control* TimerControl::Clone() const { return CloneOf(*this); }

void TimerControl::CopyStateFrom(const Control& other) {
    Control::CopyStateFrom(other);
    const auto& o = static_cast<const TimerControl&>(other);
    interval_ = o.interval_;
    onTimer = o.onTimer;
    // Restart applies the copied interval and enabled state to this copy's own QTimer.
    Restart();
}

void TimerControl::SetInterval(int milliseconds) {
    if (milliseconds < 0 || milliseconds > 65535) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    interval_ = milliseconds;
    Restart();
}

void TimerControl::SetEnabled(bool enabled) {
    Control::SetEnabled(enabled);
    Restart();
}

void TimerControl::Restart() {
    timer_.stop();
    if (Enabled() && interval_ > 0 && !IsDetached()) timer_.start(interval_);
}

void TimerControl::Detach() {
    Control::Detach();
    timer_.stop();
}

void TimerControl::Fire() {
    if (firing_ || !onTimer) return;
    // The handler may destroy this control; the QPointer detects that, so firing_ is not written
    // after destruction.
    QPointer<TimerControl> alive(this);
    firing_ = true;
    onTimer(*this);
    if (alive) firing_ = false;
}

const MemberTable& TimerControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = BaseMembers();
        t.Property<TimerControl>(
            "Interval", [](const TimerControl& c) { return QVariant(c.Interval()); },
            [](TimerControl& c, const QVariant& v) {
                // The range is checked on the double before rounding, so huge values never reach
                // the int conversion; nearbyint rounds half to even in the default mode, so 2.5
                // gives 2.
                const double ms = PropertyToDouble(v);
                if (ms < 0 || ms > 65535) throw RuntimeError(RuntimeError::InvalidPropertyValue);
                c.SetInterval(int(std::nearbyint(ms)));
            });
        return t;
    }();
    return table;
}

} // namespace storyloom
