#pragma once

#include "platform/ui/field_control.h"

namespace storyloom {

// A box with a caption beside it, unchecked (Value 0), checked (1) or greyed
// (2). A click toggles it between unchecked and checked.
class CheckBoxControl : public FieldControl {
public:
    CheckBoxControl(const QString& name, QObject* owner);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int Value() const { return value_; }
    void SetValue(int value);

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    QString caption_;
    int value_ = 0;
};

} // namespace storyloom
