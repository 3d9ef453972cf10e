/*
 * Implements WelcomeCheckBox. Its click handler flips Value between 0 and 1 through SetValue,
 * which checks the value before storing it and calling Changed. Paint draws the box from value_.
 * Members exposes Value to scripts, and Clone and CopyStateFrom carry value_ into copies.
 */
#include "project/welcome_check_box.h"

#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"

#include <QPainter>

namespace storyloom {

WelcomeCheckBox::WelcomeCheckBox(const QString& name, QObject* owner) : VisualControl(name, owner, false) {
    // The flip goes through SetValue, so a click raises Changed just as a script assignment does.
    events.click = [](VisualControl& box) {
        auto& self = static_cast<WelcomeCheckBox&>(box);
        self.SetValue(self.Value() == 0 ? 1 : 0);
    };
}

void WelcomeCheckBox::SetValue(int value) {
    // The check comes before the assignment, so a bad value leaves the box as it was.
    if (value != 0 && value != 1) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    value_ = value;
    Changed();
}

Control* WelcomeCheckBox::Clone() const { return CloneOf(*this); }

void WelcomeCheckBox::CopyStateFrom(const Control& other) {
    VisualControl::CopyStateFrom(other);
    value_ = static_cast<const WelcomeCheckBox&>(other).value_;
}

void WelcomeCheckBox::Paint(QPainter& painter, const QRect& rect) const {
    // A square as tall as the control at its left edge, sunken like the
    // desktop's own boxes, with a tick when set.
    const int side = std::min(rect.width(), rect.height());
    // Anything smaller than 3 pixels on a side draws nothing.
    if (side < 3) return;
    // The square is centred vertically: a rect of 10 x 30 gives a side of 10 placed 10 pixels
    // below the top.
    const QRect box(rect.left(), rect.top() + (rect.height() - side) / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box, Qt::white);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (value_ == 1) {
        // The pen is a sixth of the side and never thinner than 1, so a side of 12 gives 2.
        QPen tick(Qt::black, std::max(1, side / 6));
        painter.setPen(tick);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The tick lies in a square inset by 20 % of the side on every edge.
        const QRectF inner = QRectF(box).adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
        const QPointF points[] = {{inner.left(), inner.center().y()},
                                  {inner.left() + inner.width() * 0.4, inner.bottom()},
                                  {inner.right(), inner.top()}};
        painter.drawPolyline(points, 3);
    }
    painter.restore();
}

const MemberTable& WelcomeCheckBox::Members() const {
    static const MemberTable table = [] {
        MemberTable t = VisualMembers();
        t.Property<WelcomeCheckBox>(
            "Value", [](const WelcomeCheckBox& c) { return QVariant(c.Value()); },
            [](WelcomeCheckBox& c, const QVariant& v) { c.SetValue(PropertyToInt(v)); });
        return t;
    }();
    return table;
}

} // namespace storyloom
