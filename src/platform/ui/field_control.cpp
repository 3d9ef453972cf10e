/*
 * Implements the colour and font state shared by windowed text-holding controls. Each setter
 * stores its value and calls Changed. CopyStateFrom carries all three fields after the base state.
 * PaintField prepares the background, the edge, the font and the pen, which a subclass's Paint can
 * then use for its text.
 */
#include "platform/ui/field_control.h"

#include "platform/ui/property_value.h"

#include <QPainter>

namespace storyloom {

FieldControl::FieldControl(const QString& name, QObject* owner, VbColor backColor)
    : VisualControl(name, owner, true), backColor_(backColor) {}

void FieldControl::CopyStateFrom(const Control& other) {
    VisualControl::CopyStateFrom(other);
    // The static_cast relies on the caller passing a control of this kind; no type check is made.
    const auto& o = static_cast<const FieldControl&>(other);
    foreColor_ = o.foreColor_;
    backColor_ = o.backColor_;
    font_ = o.font_;
}

void FieldControl::SetForeColor(VbColor color) {
    foreColor_ = color;
    Changed();
}

void FieldControl::SetBackColor(VbColor color) {
    backColor_ = color;
    Changed();
}

void FieldControl::SetFont(const ControlFont& font) {
    font_ = font;
    Changed();
}

void FieldControl::PaintField(QPainter& painter, const QRect& rect, bool withEdge) const {
    painter.fillRect(rect, ToQColor(backColor_));
    if (withEdge) {
        painter.setPen(ToQColor(kVbButtonShadow));
        // Shrinking the rect by one pixel on the right and bottom keeps the outline inside it,
        // since drawRect with a one-pixel pen covers width+1 pixels.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.setFont(font_.ToQFont());
    painter.setPen(ToQColor(foreColor_));
}

const MemberTable& FieldControl::FieldMembers() {
    // Built once, on first call, from the windowed members plus ForeColor, BackColor and the six
    // font properties.
    static const MemberTable table = [] {
        MemberTable t = WindowedMembers();
        t.Property<FieldControl>(
            "ForeColor", [](const FieldControl& c) { return ColorProperty(c.ForeColor()); },
            [](FieldControl& c, const QVariant& v) { c.SetForeColor(PropertyToColor(v)); });
        t.Property<FieldControl>(
            "BackColor", [](const FieldControl& c) { return ColorProperty(c.BackColor()); },
            [](FieldControl& c, const QVariant& v) { c.SetBackColor(PropertyToColor(v)); });
        AddFontMembers<FieldControl>(t);
        return t;
    }();
    return table;
}

} // namespace storyloom
