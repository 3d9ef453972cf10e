#pragma once

#include "platform/ui/field_control.h"

#include <QStringList>

namespace storyloom {

// A list of text lines, one of which may be selected (ListIndex, -1 for
// none). Scripts fill it with AddItem, RemoveItem and Clear and read it with
// List(i), ListCount and Text; a click selects the line under the pointer.
class ListBoxControl : public FieldControl {
public:
    ListBoxControl(const QString& name, QObject* owner);

    const QStringList& Items() const { return items_; }
    // At `index` (0 to ListCount), or at the end when index is -1.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int index);
    // The selected line, "" when none is.
    QString Text() const;

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    void CheckIndex(int index, int last) const;
    int LineHeightPx() const;

    QStringList items_;
    int listIndex_ = -1;
};

} // namespace storyloom
