/*
 * Wraps an AnimatedPicture as a control that scripts can use. Loading a file resizes the control
 * to the picture, and each new frame marks the control changed. Members exposes FileName, Speed,
 * Play and Stop by name on top of the windowed members.
 */
#include "platform/ui/animated_gif_control.h"

#include "platform/ui/property_value.h"
#include "platform/ui/twips.h"

#include <QPainter>

namespace storyloom {

AnimatedGifControl::AnimatedGifControl(const QString& name, QObject* owner) : VisualControl(name, owner, true) {
    // Every frame change goes through Changed, which is what makes the host repaint while the
    // animation plays.
    QObject::connect(&picture_, &AnimatedPicture::FrameChanged, this, [this] { Changed(); });
}

Control* AnimatedGifControl::Clone() const { return CloneOf(*this); }

void AnimatedGifControl::CopyStateFrom(const Control& other) {
    VisualControl::CopyStateFrom(other);
    const auto& o = static_cast<const AnimatedGifControl&>(other);
    // An empty name is skipped because loading it gives no picture. When a file is loaded,
    // SetFileName also gives the clone that picture's size.
    if (!o.FileName().isEmpty()) SetFileName(o.FileName());
    SetSpeed(o.Speed());
}

void AnimatedGifControl::SetFileName(const QString& path) {
    picture_.SetFileName(path);
    // The position is kept and only the size changes, converted from pixels to twips. If loading
    // throws, this line is never reached and the control keeps its old size.
    Move(Left(), Top(), PixelsToTwips(picture_.Size().width()), PixelsToTwips(picture_.Size().height()));
    Changed();
}

void AnimatedGifControl::Paint(QPainter& painter, const QRect& rect) const {
    const QImage frame = picture_.CurrentFrame();
    if (frame.isNull()) return;
    painter.save();
    // Intersecting the clip keeps a frame larger than the control from spilling past it. The save
    // and restore undo the clip for the caller.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawImage(rect.topLeft(), frame);
    painter.restore();
}

const MemberTable& AnimatedGifControl::Members() const {
    // Built once on first call and shared by every instance.
    static const MemberTable table = [] {
        MemberTable t = WindowedMembers();
        t.Property<AnimatedGifControl>(
            "FileName", [](const AnimatedGifControl& c) { return QVariant(c.FileName()); },
            [](AnimatedGifControl& c, const QVariant& v) { c.SetFileName(PropertyToText(v)); });
        t.Property<AnimatedGifControl>(
            "Speed", [](const AnimatedGifControl& c) { return QVariant(c.Speed()); },
            [](AnimatedGifControl& c, const QVariant& v) { c.SetSpeed(PropertyToInt(v)); });
        t.Method<AnimatedGifControl>("Play", 0, 0, [](AnimatedGifControl& c, const QVariantList&) {
            c.Play();
            return QVariant();
        });
        t.Method<AnimatedGifControl>("Stop", 0, 0, [](AnimatedGifControl& c, const QVariantList&) {
            c.Stop();
            return QVariant();
        });
        return t;
    }();
    return table;
}

} // namespace storyloom
