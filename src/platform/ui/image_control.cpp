/*
 * Implements the picture control. SetPicture and SetStretch both resize the control to the picture
 * when it is not stretching, then call Changed. Paint either scales the image into the control's
 * rect or draws it at natural size, clipped to the rect. Members adds Picture and Stretch to the
 * visual members.
 */
#include "platform/ui/image_control.h"

#include "platform/ui/property_value.h"
#include "platform/ui/twips.h"

#include <QPainter>

namespace storyloom {

ImageControl::ImageControl(const QString& name, QObject* owner) : VisualControl(name, owner, false) {}

Control* ImageControl::Clone() const { return CloneOf(*this); }

void ImageControl::CopyStateFrom(const Control& other) {
    VisualControl::CopyStateFrom(other);
    const auto& o = static_cast<const ImageControl&>(other);
    picture_ = o.picture_;
    stretch_ = o.stretch_;
}

void ImageControl::SetPicture(const Picture& picture) {
    picture_ = picture;
    FitToPicture();
    Changed();
}

void ImageControl::SetStretch(bool stretch) {
    stretch_ = stretch;
    FitToPicture();
    Changed();
}

void ImageControl::FitToPicture() {
    // Stretched or empty pictures leave the size alone. Otherwise width and height become the
    // picture's pixels converted to twips, while left and top are kept.
    if (stretch_ || picture_.IsNull()) return;
    Move(Left(), Top(), PixelsToTwips(picture_.Width()), PixelsToTwips(picture_.Height()));
}

void ImageControl::Paint(QPainter& painter, const QRect& rect) const {
    if (picture_.IsNull()) return;
    if (stretch_) {
        // Stretched pictures keep hard pixel edges, as games were drawn to show.
        painter.save();
        // Turning off smooth scaling makes a stretched image repeat pixels instead of blending
        // them.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(rect, picture_.Image());
        painter.restore();
    } else {
        painter.save();
        // The clip matters when the control is smaller than its picture: a 100x100 image in a
        // 50x50 control shows only its top-left quarter.
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawImage(rect.topLeft(), picture_.Image());
        painter.restore();
    }
}

const MemberTable& ImageControl::Members() const {
    static const MemberTable table = [] {
        MemberTable t = VisualMembers();
        t.Property<ImageControl>(
            "Picture", [](const ImageControl& c) { return QVariant::fromValue(c.GetPicture()); },
            [](ImageControl& c, const QVariant& v) { c.SetPicture(PropertyToPicture(v)); });
        t.Property<ImageControl>(
            "Stretch", [](const ImageControl& c) { return QVariant(c.Stretch()); },
            [](ImageControl& c, const QVariant& v) { c.SetStretch(PropertyToBool(v)); });
        return t;
    }();
    return table;
}

} // namespace storyloom
