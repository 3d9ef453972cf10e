#pragma once

#include "platform/ui/vb_color.h"
#include "platform/ui/visual_control.h"

namespace storyloom {

// A straight line from (X1, Y1) to (X2, Y2), twips in its container. Its
// Left, Top, Width and Height are the box around the ends, so moving or
// sizing the box moves or stretches the line. Lines never take the mouse:
// a click goes to what lies below.
class LineControl : public VisualControl {
public:
    LineControl(const QString& name, QObject* owner);

    double X1() const { return flipX_ ? Left() + Width() : Left(); }
    double Y1() const { return flipY_ ? Top() + Height() : Top(); }
    double X2() const { return flipX_ ? Left() : Left() + Width(); }
    double Y2() const { return flipY_ ? Top() : Top() + Height(); }
    void SetEnds(double x1, double y1, double x2, double y2);
    VbColor BorderColor() const { return borderColor_; }
    void SetBorderColor(VbColor color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

    void SetEnabled(bool) override {}

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    bool flipX_ = false, flipY_ = false; // X1 right of X2, Y1 below Y2
    VbColor borderColor_ = kVbBlack;
    int borderWidth_ = 1;
};

} // namespace storyloom
