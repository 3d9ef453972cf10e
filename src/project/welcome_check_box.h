#pragma once

#include "platform/ui/visual_control.h"

namespace storyloom {

// A check box drawn on a window's canvas: a square that a click ticks or
// unticks. Value is 0 (unticked) or 1 (ticked).
class WelcomeCheckBox : public VisualControl {
public:
    WelcomeCheckBox(const QString& name, QObject* owner);

    int Value() const { return value_; }
    // 0 or 1; other values throw RuntimeError "Invalid property value".
    void SetValue(int value);

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    int value_ = 0;
};

} // namespace storyloom
