#pragma once

#include "platform/ui/container_control.h"
#include "platform/ui/control_font.h"
#include "platform/ui/vb_color.h"

namespace storyloom {

// A windowed container that groups controls on a plain background; with
// BorderStyle 1 it draws a line around itself with its caption at the top.
class FrameControl : public ContainerControl {
public:
    FrameControl(const QString& name, QObject* owner);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    VbColor BackColor() const { return backColor_; }
    void SetBackColor(VbColor color);
    VbColor ForeColor() const { return foreColor_; }
    void SetForeColor(VbColor color);
    const ControlFont& Font() const { return font_; }
    void SetFont(const ControlFont& font);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    bool IsWindowed() const override { return true; }
    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    QString caption_;
    VbColor backColor_ = kVbButtonFace;
    VbColor foreColor_ = kVbButtonText;
    ControlFont font_;
    int borderStyle_ = 0;
};

} // namespace storyloom
