#pragma once

#include "platform/ui/picture.h"
#include "platform/ui/visual_control.h"

namespace storyloom {

// A windowless picture. Without Stretch the control takes the size of its
// picture whenever it gets one; with Stretch the picture is scaled to the
// control. Without a picture it shows nothing but still catches the mouse.
class ImageControl : public VisualControl {
public:
    ImageControl(const QString& name, QObject* owner);

    const Picture& GetPicture() const { return picture_; }
    void SetPicture(const Picture& picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    void FitToPicture();

    Picture picture_;
    bool stretch_ = false;
};

} // namespace storyloom
