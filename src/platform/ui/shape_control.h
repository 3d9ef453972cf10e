#pragma once

#include "platform/ui/vb_color.h"
#include "platform/ui/visual_control.h"

namespace storyloom {

// A rectangle, square, oval, circle or rounded rectangle or square (Shape 0
// to 5) drawn in its box: an outline in BorderColor (BorderStyle 0 hides
// it), filled with FillColor when FillStyle is 0, on BackColor when
// BackStyle is 1. Shapes never take the mouse: a click goes to what lies
// below.
class ShapeControl : public VisualControl {
public:
    enum Kind { kRectangle = 0, kSquare = 1, kOval = 2, kCircle = 3, kRoundedRectangle = 4, kRoundedSquare = 5 };

    ShapeControl(const QString& name, QObject* owner);

    struct Style {
        int shape = kRectangle;
        VbColor borderColor = kVbBlack;
        int borderStyle = 1; // 0 none, 1 solid
        int borderWidth = 1;
        VbColor fillColor = kVbBlack;
        int fillStyle = 1; // 0 solid, 1 transparent
        VbColor backColor = kVbWhite;
        int backStyle = 0; // 0 transparent, 1 opaque
    };
    const Style& Look() const { return style_; }
    void SetLook(const Style& style);

    void SetEnabled(bool) override {}

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    Style style_;
};

} // namespace storyloom
