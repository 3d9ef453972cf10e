/*
 * Draws a shape from its Style and exposes each style value as a script property. Each property
 * setter reads the current Style, changes one field and hands the whole Style to SetLook. SetLook
 * checks every field's range, stores the Style and asks for a repaint. Paint then draws an
 * optional background pass and a fill-and-outline pass from the stored style.
 */
#include "platform/ui/shape_control.h"

#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"

#include <QPainter>

namespace storyloom {

ShapeControl::ShapeControl(const QString& name, QObject* owner) : VisualControl(name, owner, false) {
    // The base SetEnabled is called directly because this class's override ignores the call; a
    // disabled windowless control lets the mouse through in ControlAt.
    VisualControl::SetEnabled(false);
}

Control* ShapeControl::Clone() const { return CloneOf(*this); }

void ShapeControl::CopyStateFrom(const Control& other) {
    VisualControl::CopyStateFrom(other);
    // Relies on other being a ShapeControl, since static_cast does no check.
    style_ = static_cast<const ShapeControl&>(other).style_;
}

void ShapeControl::SetLook(const Style& style) {
    const auto within = [](int value, int last) {
        if (value < 0 || value > last) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    };
    within(style.shape, kRoundedSquare);
    within(style.borderStyle, 1);
    // BorderWidth is shifted by one, so the accepted range is 1 to 8192.
    within(style.borderWidth - 1, 8191);
    within(style.fillStyle, 1);
    within(style.backStyle, 1);
    // The style is stored only after every check passes, so a rejected value leaves the old look
    // unchanged.
    style_ = style;
    Changed();
}

void ShapeControl::Paint(QPainter& painter, const QRect& rect) const {
    QRectF box(rect);
    // Squares and circles take the largest square centred in the box.
    if (style_.shape == kSquare || style_.shape == kCircle || style_.shape == kRoundedSquare) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    // A pen straddles its outline, so the box shrinks by half the border width to keep the stroke
    // inside: a width of 4 pulls each edge in by 2.
    const double inset = style_.borderStyle ? style_.borderWidth / 2.0 : 0;
    box.adjust(inset, inset, -inset, -inset);
    painter.save();
    // Only the curved shapes (oval and above) are antialiased; rectangles and squares keep sharp
    // pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, style_.shape >= kOval);
    painter.setPen(style_.borderStyle ? QPen(ToQColor(style_.borderColor), style_.borderWidth) : QPen(Qt::NoPen));
    auto draw = [&] {
        switch (style_.shape) {
        case kOval:
        case kCircle: painter.drawEllipse(box); break;
        case kRoundedRectangle:
        case kRoundedSquare: {
            // The corner radius is a sixth of the shorter side, e.g. 60 px for a 360x400 box.
            const double radius = std::min(box.width(), box.height()) / 6;
            painter.drawRoundedRect(box, radius, radius);
            break;
        }
        default: painter.drawRect(box); break;
        }
    };
    // The opaque background is drawn first as the same shape, and the fill pass then draws over it
    // with or without a brush; the outline is stroked in both passes.
    if (style_.backStyle == 1) {
        painter.setBrush(ToQColor(style_.backColor));
        draw();
    }
    painter.setBrush(style_.fillStyle == 0 ? QBrush(ToQColor(style_.fillColor)) : QBrush(Qt::NoBrush));
    draw();
    painter.restore();
}

const MemberTable& ShapeControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = VisualMembers();
        // Each style value as a property of its own.
        auto number = [&t](const char* name, int Style::*field) {
            t.Property<ShapeControl>(
                name, [field](const ShapeControl& c) { return QVariant(c.Look().*field); },
                [field](ShapeControl& c, const QVariant& v) {
                    // The setter rebuilds the whole Style and passes it to SetLook, so an
                    // out-of-range value throws before anything changes.
                    Style s = c.Look();
                    s.*field = PropertyToInt(v);
                    c.SetLook(s);
                });
        };
        auto colour = [&t](const char* name, VbColor Style::*field) {
            t.Property<ShapeControl>(
                name, [field](const ShapeControl& c) { return ColorProperty(c.Look().*field); },
                [field](ShapeControl& c, const QVariant& v) {
                    Style s = c.Look();
                    s.*field = PropertyToColor(v);
                    c.SetLook(s);
                });
        };
        number("Shape", &Style::shape);
        number("BorderStyle", &Style::borderStyle);
        number("BorderWidth", &Style::borderWidth);
        number("FillStyle", &Style::fillStyle);
        number("BackStyle", &Style::backStyle);
        colour("BorderColor", &Style::borderColor);
        colour("FillColor", &Style::fillColor);
        colour("BackColor", &Style::backColor);
        return t;
    }();
    return table;
}

} // namespace storyloom
