#pragma once

#include "platform/ui/container_control.h"
#include "platform/ui/vb_color.h"

namespace storyloom {

// The client area of a window: the root of its tree of controls, shown by a
// canvas (its host). It receives the mouse where no other control is.
class FormControl : public ContainerControl {
public:
    FormControl(const QString& name, QObject* owner);

    VbColor BackColor() const { return backColor_; }
    void SetBackColor(VbColor color);

    void SetHost(ControlHost* host) { host_ = host; }

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;
    ControlHost* RootHost() const override { return host_; }

private:
    VbColor backColor_ = kVbButtonFace;
    ControlHost* host_ = nullptr;
};

} // namespace storyloom
