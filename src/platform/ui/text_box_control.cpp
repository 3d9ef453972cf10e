/*
 * Stores a text box's text and flags, paints the text inside the field's frame, and exposes Text,
 * MultiLine and Locked to scripts through the member table. SetText and SetMultiLine ask for a
 * repaint; SetLocked only stores its flag.
 */
#include "platform/ui/text_box_control.h"

#include "platform/ui/property_value.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

namespace storyloom {

TextBoxControl::TextBoxControl(const QString& name, QObject* owner) : FieldControl(name, owner, kVbWhite) {}

Control* TextBoxControl::Clone() const { return CloneOf(*this); }

void TextBoxControl::CopyStateFrom(const Control& other) {
    FieldControl::CopyStateFrom(other);
    const auto& o = static_cast<const TextBoxControl&>(other);
    text_ = o.text_;
    multiLine_ = o.multiLine_;
    locked_ = o.locked_;
}

void TextBoxControl::SetText(const QString& text) {
    text_ = text;
    Changed();
}

void TextBoxControl::SetMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    Changed();
}

void TextBoxControl::Paint(QPainter& painter, const QRect& rect) const {
    painter.save();
    PaintField(painter, rect, true);
    // The text is inset 3 pixels left and right and 2 pixels top and bottom, and clipped there, so
    // long lines are cut off instead of running over the frame.
    const QRect inner = rect.adjusted(3, 2, -3, -2);
    painter.setClipRect(inner, Qt::IntersectClip);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // With MultiLine off, line breaks are removed rather than replaced, so "a\r\nb" shows as "ab".
    // With it on, \r\n, \r and \n each start a new line, and \r\n counts once because it is tried
    // first.
    const QStringList lines = multiLine_ ? text_.split(lineBreak) : QStringList{QString(text_).remove(lineBreak)};
    const QFontMetrics metrics(painter.font());
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(inner.left(), inner.top() + metrics.ascent() + i * metrics.height(), lines[i]);
    painter.restore();
}

const MemberTable& TextBoxControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = FieldMembers();
        t.Property<TextBoxControl>(
            "Text", [](const TextBoxControl& c) { return QVariant(c.Text()); },
            [](TextBoxControl& c, const QVariant& v) { c.SetText(PropertyToText(v)); });
        t.Property<TextBoxControl>(
            "MultiLine", [](const TextBoxControl& c) { return QVariant(c.MultiLine()); },
            [](TextBoxControl& c, const QVariant& v) { c.SetMultiLine(PropertyToBool(v)); });
        t.Property<TextBoxControl>(
            "Locked", [](const TextBoxControl& c) { return QVariant(c.Locked()); },
            [](TextBoxControl& c, const QVariant& v) { c.SetLocked(PropertyToBool(v)); });
        return t;
    }();
    return table;
}

} // namespace storyloom
