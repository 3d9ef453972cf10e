/*
 * Implements the frame container. Each setter stores the caption, a colour, the font or the border
 * style and calls Changed, and CopyStateFrom carries all five into clones. Paint fills the
 * background and, with BorderStyle 1, draws an outline whose top sits at half the caption font's
 * height, with the caption on a background patch over it. Members exposes these as script
 * properties.
 */
#include "platform/ui/frame_control.h"

#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"

#include <QFontMetrics>
#include <QPainter>

namespace storyloom {

FrameControl::FrameControl(const QString& name, QObject* owner) : ContainerControl(name, owner, true) {}

Control* FrameControl::Clone() const { return CloneOf(*this); }

void FrameControl::CopyStateFrom(const Control& other) {
    ContainerControl::CopyStateFrom(other);
    const auto& o = static_cast<const FrameControl&>(other);
    caption_ = o.caption_;
    backColor_ = o.backColor_;
    foreColor_ = o.foreColor_;
    font_ = o.font_;
    borderStyle_ = o.borderStyle_;
}

void FrameControl::SetCaption(const QString& caption) {
    caption_ = caption;
    Changed();
}

void FrameControl::SetBackColor(VbColor color) {
    backColor_ = color;
    Changed();
}

void FrameControl::SetForeColor(VbColor color) {
    foreColor_ = color;
    Changed();
}

void FrameControl::SetFont(const ControlFont& font) {
    font_ = font;
    Changed();
}

void FrameControl::SetBorderStyle(int style) {
    // Only 0 (no border) and 1 (single line) are accepted; on any other value the error is raised
    // and the old style is left unchanged.
    if (style != 0 && style != 1) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    borderStyle_ = style;
    Changed();
}

void FrameControl::Paint(QPainter& painter, const QRect& rect) const {
    painter.fillRect(rect, ToQColor(backColor_));
    // Without a border the caption is not drawn at all; only the fill is painted.
    if (!borderStyle_) return;
    const QFont font = font_.ToQFont();
    const QFontMetrics metrics(font);
    // Saving and restoring keeps the pen and font set below from reaching later painting.
    painter.save();
    painter.setPen(ToQColor(kVbButtonShadow));
    // The top edge is lowered by half a text line so that the outline runs through the caption's
    // middle; with a 16-pixel-high font it starts 8 pixels down.
    painter.drawRect(rect.adjusted(0, metrics.height() / 2, -1, -1));
    if (!caption_.isEmpty()) {
        // The caption patch starts 8 pixels in from the left and is 4 pixels wider than the text,
        // 2 on each side, so the outline is cut away around the words.
        const QRect label(rect.left() + 8, rect.top(), metrics.horizontalAdvance(caption_) + 4, metrics.height());
        painter.fillRect(label, ToQColor(backColor_));
        painter.setFont(font);
        painter.setPen(ToQColor(foreColor_));
        painter.drawText(label.left() + 2, label.top() + metrics.ascent(), caption_);
    }
    painter.restore();
}

const MemberTable& FrameControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = WindowedMembers();
        t.Property<FrameControl>(
            "Caption", [](const FrameControl& c) { return QVariant(c.Caption()); },
            [](FrameControl& c, const QVariant& v) { c.SetCaption(PropertyToText(v)); });
        t.Property<FrameControl>(
            "BackColor", [](const FrameControl& c) { return ColorProperty(c.BackColor()); },
            [](FrameControl& c, const QVariant& v) { c.SetBackColor(PropertyToColor(v)); });
        t.Property<FrameControl>(
            "ForeColor", [](const FrameControl& c) { return ColorProperty(c.ForeColor()); },
            [](FrameControl& c, const QVariant& v) { c.SetForeColor(PropertyToColor(v)); });
        t.Property<FrameControl>(
            "BorderStyle", [](const FrameControl& c) { return QVariant(c.BorderStyle()); },
            [](FrameControl& c, const QVariant& v) { c.SetBorderStyle(PropertyToInt(v)); });
        AddFontMembers<FrameControl>(t);
        return t;
    }();
    return table;
}

} // namespace storyloom
