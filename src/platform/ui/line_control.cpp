/*
 * Implements the line control. Its two end points are kept as a bounding box (the control's
 * position and size) plus two flip flags telling which corners they lie on. SetEnds turns the
 * points into that form, and Paint draws the diagonal the flags select. The end-point properties
 * read all four ends, replace one and set them all again.
 */
#include "platform/ui/line_control.h"

#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"

#include <QPainter>
#include <cmath>

namespace storyloom {

LineControl::LineControl(const QString& name, QObject* owner) : VisualControl(name, owner, false) {
    VisualControl::SetEnabled(false);
}

Control* LineControl::Clone() const { return CloneOf(*this); }

void LineControl::CopyStateFrom(const Control& other) {
    VisualControl::CopyStateFrom(other);
    const auto& o = static_cast<const LineControl&>(other);
    flipX_ = o.flipX_;
    flipY_ = o.flipY_;
    borderColor_ = o.borderColor_;
    borderWidth_ = o.borderWidth_;
}

void LineControl::SetEnds(double x1, double y1, double x2, double y2) {
    // A flip is stored when the ends run backwards on that axis. From (300,100) to (100,400),
    // flipX is true and flipY false, and the box is at (100,100) with size 200x300.
    flipX_ = x1 > x2;
    flipY_ = y1 > y2;
    Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    Changed();
}

void LineControl::SetBorderColor(VbColor color) {
    borderColor_ = color;
    Changed();
}

void LineControl::SetBorderWidth(int width) {
    if (width < 1 || width > 8192) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    borderWidth_ = width;
    Changed();
}

void LineControl::Paint(QPainter& painter, const QRect& rect) const {
    // Equal flags mean the line runs from top-left to bottom-right; different flags mean from
    // bottom-left to top-right.
    const QPoint left(rect.left(), flipX_ == flipY_ ? rect.top() : rect.top() + rect.height());
    // left+width is used rather than rect.right(), which in Qt is one pixel short of it.
    const QPoint right(rect.left() + rect.width(), flipX_ == flipY_ ? rect.top() + rect.height() : rect.top());
    painter.save();
    painter.setPen(QPen(ToQColor(borderColor_), borderWidth_));
    painter.drawLine(left, right);
    painter.restore();
}

const MemberTable& LineControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = VisualMembers();
        using End = double (LineControl::*)() const;
        auto end = [&t](const char* name, End read, int which) {
            t.Property<LineControl>(
                name, [read](const LineControl& c) { return QVariant((c.*read)()); },
                [which](LineControl& c, const QVariant& v) {
                    // Changing one coordinate through SetEnds recomputes the box and the flags, so
                    // a single change may swap which corner each end occupies.
                    double ends[4] = {c.X1(), c.Y1(), c.X2(), c.Y2()};
                    ends[which] = PropertyToDouble(v);
                    c.SetEnds(ends[0], ends[1], ends[2], ends[3]);
                });
        };
        end("X1", &LineControl::X1, 0);
        end("Y1", &LineControl::Y1, 1);
        end("X2", &LineControl::X2, 2);
        end("Y2", &LineControl::Y2, 3);
        t.Property<LineControl>(
            "BorderColor", [](const LineControl& c) { return ColorProperty(c.BorderColor()); },
            [](LineControl& c, const QVariant& v) { c.SetBorderColor(PropertyToColor(v)); });
        t.Property<LineControl>(
            "BorderWidth", [](const LineControl& c) { return QVariant(c.BorderWidth()); },
            [](LineControl& c, const QVariant& v) { c.SetBorderWidth(PropertyToInt(v)); });
        return t;
    }();
    return table;
}

} // namespace storyloom
