/*
 * Implements a three-state check box. The constructor installs a Click handler that toggles the
 * value, SetValue checks the range and marks the control changed, and Paint draws a 13-pixel box
 * with a tick beside the caption. Members adds Caption and Value to the field members.
 */
#include "platform/ui/check_box_control.h"

#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"

#include <QFontMetrics>
#include <QPainter>

namespace storyloom {

CheckBoxControl::CheckBoxControl(const QString& name, QObject* owner) : FieldControl(name, owner, kVbButtonFace) {
    // From greyed (2) a click goes to checked (1), from 1 it goes to 0, and from 0 it goes to 1.
    events.click = [](VisualControl& self) {
        auto& box = static_cast<CheckBoxControl&>(self);
        box.SetValue(box.Value() == 1 ? 0 : 1);
    };
}

Control* CheckBoxControl::Clone() const { return CloneOf(*this); }

void CheckBoxControl::CopyStateFrom(const Control& other) {
    FieldControl::CopyStateFrom(other);
    const auto& o = static_cast<const CheckBoxControl&>(other);
    caption_ = o.caption_;
    value_ = o.value_;
}

void CheckBoxControl::SetCaption(const QString& caption) {
    caption_ = caption;
    Changed();
}

void CheckBoxControl::SetValue(int value) {
    // A value outside 0 to 2 throws "Invalid property value" and leaves the current value
    // unchanged.
    if (value < 0 || value > 2) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    value_ = value;
    Changed();
}

void CheckBoxControl::Paint(QPainter& painter, const QRect& rect) const {
    painter.save();
    PaintField(painter, rect, false);
    // The pen as PaintField left it is remembered here, because drawing the box changes the pen
    // and the caption must use the original colour.
    const QColor textColor = painter.pen().color();
    const QFontMetrics metrics(painter.font());
    const int side = 13;
    // The box is centred vertically: in a rect 21 pixels high it starts 4 pixels down.
    const QRect box(rect.left() + 1, rect.top() + (rect.height() - side) / 2, side, side);
    // A greyed box gets a grey fill and a grey tick. A checked box gets a white fill and a black
    // tick.
    painter.fillRect(box, value_ == 2 ? QColor(192, 192, 192) : QColor(Qt::white));
    painter.setPen(ToQColor(kVbButtonShadow));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (value_ != 0) {
        painter.setPen(QPen(value_ == 2 ? QColor(128, 128, 128) : QColor(Qt::black), 2));
        // The tick is a three-point line drawn inside the box with a 2-pixel pen.
        painter.drawPolyline(QPolygon({box.topLeft() + QPoint(3, 6), box.topLeft() + QPoint(5, 9),
                                       box.topLeft() + QPoint(10, 3)}));
    }
    painter.setPen(textColor);
    // The baseline is placed so that the text's ascent and descent centre on the middle of the
    // rect, 5 pixels right of the box.
    painter.drawText(box.right() + 5, rect.top() + (rect.height() + metrics.ascent() - metrics.descent()) / 2,
                     caption_);
    painter.restore();
}

const MemberTable& CheckBoxControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = FieldMembers();
        t.Property<CheckBoxControl>(
            "Caption", [](const CheckBoxControl& c) { return QVariant(c.Caption()); },
            [](CheckBoxControl& c, const QVariant& v) { c.SetCaption(PropertyToText(v)); });
        t.Property<CheckBoxControl>(
            "Value", [](const CheckBoxControl& c) { return QVariant(c.Value()); },
            [](CheckBoxControl& c, const QVariant& v) { c.SetValue(PropertyToInt(v)); });
        return t;
    }();
    return table;
}

} // namespace storyloom
