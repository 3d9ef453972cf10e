/*
 * Keeps the lines of a list box in items_ and the selected line in listIndex_, shifting the
 * selection as lines are inserted or removed so that it stays on the same text. AddItem,
 * RemoveItem, Clear and SetListIndex each end in Changed(). Painting and the mouse handler share
 * LineHeightPx, so a click maps onto the line drawn at that height. Members builds the
 * script-visible table once, on top of FieldMembers.
 */
#include "platform/ui/list_box_control.h"

#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"
#include "platform/ui/twips.h"

#include <QFontMetrics>
#include <QPainter>

namespace storyloom {

ListBoxControl::ListBoxControl(const QString& name, QObject* owner) : FieldControl(name, owner, kVbWhite) {
    // A click picks the line under the pointer.
    events.mouseDown = [](VisualControl& self, const MouseEventArgs& e) {
        auto& list = static_cast<ListBoxControl&>(self);
        const int line = int(e.y / kTwipsPerPixel) / list.LineHeightPx();
        // A click below the last line leaves the selection alone, where SetListIndex would throw.
        if (line < list.items_.size()) list.SetListIndex(line);
    };
}

Control* ListBoxControl::Clone() const { return CloneOf(*this); }

// The base state is copied first, then the lines and the selection.
void ListBoxControl::CopyStateFrom(const Control& other) {
    FieldControl::CopyStateFrom(other);
    const auto& o = static_cast<const ListBoxControl&>(other);
    items_ = o.items_;
    listIndex_ = o.listIndex_;
}

// Accepts 0 to last inclusive: inserts pass ListCount so that appending is allowed, removals pass
// ListCount - 1. Anything else raises InvalidProcedureCall.
void ListBoxControl::CheckIndex(int index, int last) const {
    if (index < 0 || index > last) throw RuntimeError(RuntimeError::InvalidProcedureCall);
}

void ListBoxControl::AddItem(const QString& text, int index) {
    if (index == -1) index = int(items_.size());
    CheckIndex(index, int(items_.size()));
    items_.insert(index, text);
    if (listIndex_ >= index) ++listIndex_;
    Changed();
}

void ListBoxControl::RemoveItem(int index) {
    CheckIndex(index, int(items_.size()) - 1);
    items_.removeAt(index);
    // Removing the selected line leaves nothing selected; removing a line above it moves the index
    // up by one, so the same text stays selected.
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    Changed();
}

void ListBoxControl::Clear() {
    items_.clear();
    listIndex_ = -1;
    Changed();
}

QString ListBoxControl::List(int index) const {
    // Reading past the end gives "", as the lists games were written for do.
    return index >= 0 && index < items_.size() ? items_[index] : QString();
}

// -1 clears the selection; any other value must name an existing line, else InvalidPropertyValue.
void ListBoxControl::SetListIndex(int index) {
    if (index < -1 || index >= items_.size()) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    listIndex_ = index;
    Changed();
}

// Relies on List's bounds check, so with no selection (-1) the text is empty.
QString ListBoxControl::Text() const { return List(listIndex_); }

// At least 1, so the click handler never divides by zero.
int ListBoxControl::LineHeightPx() const { return std::max(1, QFontMetrics(Font().ToQFont()).height()); }

void ListBoxControl::Paint(QPainter& painter, const QRect& rect) const {
    painter.save();
    PaintField(painter, rect, true);
    // Lines are clipped to the inside of the one-pixel edge, so long text or a partly shown last
    // line does not cover it.
    painter.setClipRect(rect.adjusted(1, 1, -1, -1), Qt::IntersectClip);
    const QFontMetrics metrics(painter.font());
    const int lineHeight = LineHeightPx();
    // The pen colour left by PaintField is kept, so that lines after the selected one go back to
    // it.
    const QColor textColor = painter.pen().color();
    for (int i = 0; i < items_.size(); ++i) {
        const QRect line(rect.left() + 1, rect.top() + 1 + i * lineHeight, rect.width() - 2, lineHeight);
        // Lines are laid out from the top, so once one starts below the box, all later ones do
        // too.
        if (line.top() > rect.bottom()) break;
        if (i == listIndex_) {
            painter.fillRect(line, QColor(0, 0, 128));
            painter.setPen(Qt::white);
        } else {
            painter.setPen(textColor);
        }
        painter.drawText(line.left() + 2, line.top() + metrics.ascent(), items_[i]);
    }
    painter.restore();
}

const MemberTable& ListBoxControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = FieldMembers();
        t.Method<ListBoxControl>("AddItem", 1, 2, [](ListBoxControl& c, const QVariantList& a) {
            // A missing or invalid second argument appends.
            c.AddItem(PropertyToText(a[0]), a.size() > 1 && a[1].isValid() ? PropertyToInt(a[1]) : -1);
            return QVariant();
        });
        t.Method<ListBoxControl>("RemoveItem", 1, 1, [](ListBoxControl& c, const QVariantList& a) {
            c.RemoveItem(PropertyToInt(a[0]));
            return QVariant();
        });
        t.Method<ListBoxControl>("Clear", 0, 0, [](ListBoxControl& c, const QVariantList&) {
            c.Clear();
            return QVariant();
        });
        t.Method<ListBoxControl>("List", 1, 1, [](ListBoxControl& c, const QVariantList& a) {
            return QVariant(c.List(PropertyToInt(a[0])));
        });
        // ListCount has no setter, so scripts can only read it.
        t.Property<ListBoxControl>("ListCount", [](const ListBoxControl& c) { return QVariant(int(c.Items().size())); });
        t.Property<ListBoxControl>(
            "ListIndex", [](const ListBoxControl& c) { return QVariant(c.ListIndex()); },
            [](ListBoxControl& c, const QVariant& v) { c.SetListIndex(PropertyToInt(v)); });
        t.Property<ListBoxControl>("Text", [](const ListBoxControl& c) { return QVariant(c.Text()); });
        return t;
    }();
    return table;
}

} // namespace storyloom
