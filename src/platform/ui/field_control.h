#pragma once

#include "platform/ui/control_font.h"
#include "platform/ui/vb_color.h"
#include "platform/ui/visual_control.h"

namespace storyloom {

// What the windowed text-holding kinds share (list box, check box, text
// box): a font, a text colour and a background colour, and a sunken edge
// drawn by Paint.
class FieldControl : public VisualControl {
public:
    VbColor ForeColor() const { return foreColor_; }
    void SetForeColor(VbColor color);
    VbColor BackColor() const { return backColor_; }
    void SetBackColor(VbColor color);
    const ControlFont& Font() const { return font_; }
    void SetFont(const ControlFont& font);

    bool IsWindowed() const override { return true; }

protected:
    FieldControl(const QString& name, QObject* owner, VbColor backColor);
    void CopyStateFrom(const Control& other) override;
    // The windowed members with the colours and the font.
    static const MemberTable& FieldMembers();
    // Fills the background, draws the edge when `withEdge`; the painter's
    // font and pen are left set for the text.
    void PaintField(QPainter& painter, const QRect& rect, bool withEdge) const;

private:
    VbColor foreColor_ = kVbButtonText;
    VbColor backColor_;
    ControlFont font_;
};

} // namespace storyloom
