/*
 * Implements the window's root control: a background colour that is copied into clones, painted as
 * a full fill and exposed as the BackColor property on top of the windowed members.
 */
#include "platform/ui/form_control.h"

#include "platform/ui/property_value.h"

#include <QPainter>

namespace storyloom {

FormControl::FormControl(const QString& name, QObject* owner) : ContainerControl(name, owner, true) {}

void FormControl::SetBackColor(VbColor color) {
    backColor_ = color;
    Changed();
}

Control* FormControl::Clone() const { return CloneOf(*this); }

void FormControl::CopyStateFrom(const Control& other) {
    ContainerControl::CopyStateFrom(other);
    // host_ is not copied here, so this call never passes the original's canvas to the copy.
    backColor_ = static_cast<const FormControl&>(other).backColor_;
}

void FormControl::Paint(QPainter& painter, const QRect& rect) const { painter.fillRect(rect, ToQColor(backColor_)); }

const MemberTable& FormControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = WindowedMembers();
        t.Property<FormControl>(
            "BackColor", [](const FormControl& c) { return ColorProperty(c.BackColor()); },
            [](FormControl& c, const QVariant& v) { c.SetBackColor(PropertyToColor(v)); });
        return t;
    }();
    return table;
}

} // namespace storyloom
