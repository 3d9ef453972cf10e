/*
 * Keeps a picture box in three layers: the background colour with Picture, a persistent surface_
 * that Draw paints into, and an overlay that others set and clear. surface_ stays null until the
 * first Draw, which starts it from Background at the client size; Cls, SetPicture and SetBackColor
 * drop it again, so painting falls back to colour and picture. Client sizes in pixels come from
 * RectPx minus a border of kBorderPx a side when BorderStyle is 1. Paint draws border and client;
 * the overlay is drawn only by the separate PaintOverlay call.
 */
#include "platform/ui/picture_box_control.h"

#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"
#include "platform/ui/twips.h"

#include <QPainter>

namespace storyloom {

namespace {
// Each border length is this times BorderStyle (0 or 1), so with no border it counts as zero.
constexpr int kBorderPx = 2;
}

PictureBoxControl::PictureBoxControl(const QString& name, QObject* owner) : ContainerControl(name, owner, true) {}

Control* PictureBoxControl::Clone() const { return CloneOf(*this); }

// The overlay is not copied, so a clone starts without one.
void PictureBoxControl::CopyStateFrom(const Control& other) {
    ContainerControl::CopyStateFrom(other);
    const auto& o = static_cast<const PictureBoxControl&>(other);
    backColor_ = o.backColor_;
    foreColor_ = o.foreColor_;
    font_ = o.font_;
    picture_ = o.picture_;
    autoRedraw_ = o.autoRedraw_;
    autoSize_ = o.autoSize_;
    borderStyle_ = o.borderStyle_;
    scaleMode_ = o.scaleMode_;
    surface_ = o.surface_;
}

void PictureBoxControl::SetBackColor(VbColor color) {
    backColor_ = color;
    // A new colour throws the drawings away, as Cls does.
    Cls();
}

void PictureBoxControl::SetPicture(const Picture& picture) {
    picture_ = picture;
    // The box keeps its position and fits the picture plus its border: a 100 x 50 picture with
    // BorderStyle 1 gives 104 x 54 pixels, converted to twips.
    if (autoSize_ && !picture_.IsNull()) {
        const int border = 2 * kBorderPx * borderStyle_;
        Move(Left(), Top(), PixelsToTwips(picture_.Width() + border), PixelsToTwips(picture_.Height() + border));
    }
    // Drawings are cleared even when the size is kept.
    Cls();
}

void PictureBoxControl::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    // Turning AutoSize on sizes the box to the current picture at once, by setting it again, which
    // also clears the drawings; turning it off leaves the size as it is.
    if (autoSize_) SetPicture(picture_);
}

void PictureBoxControl::SetBorderStyle(int style) {
    if (style != 0 && style != 1) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    borderStyle_ = style;
    // The border changes the client size, so Resized refits the surface.
    Resized();
    Changed();
}

void PictureBoxControl::SetScaleMode(int mode) {
    if (mode != kScaleTwips && mode != kScalePixels) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    // Only ScaleWidth and ScaleHeight read this mode.
    scaleMode_ = mode;
}

QSize PictureBoxControl::ClientSizePx() const {
    const QSize outer = RectPx().size();
    const int border = 2 * kBorderPx * borderStyle_;
    // Clamped at zero: a 3 x 3 pixel box with a border has a 0 x 0 client area.
    return QSize(std::max(0, outer.width() - border), std::max(0, outer.height() - border));
}

QPoint PictureBoxControl::ClientOffsetPx() const { return QPoint(kBorderPx, kBorderPx) * borderStyle_; }

double PictureBoxControl::ScaleWidth() const {
    const int px = ClientSizePx().width();
    // In pixel mode the client width is returned unchanged; in twips mode it is converted.
    return scaleMode_ == kScalePixels ? px : PixelsToTwips(px);
}

double PictureBoxControl::ScaleHeight() const {
    const int px = ClientSizePx().height();
    return scaleMode_ == kScalePixels ? px : PixelsToTwips(px);
}

// Starts the surface: the colour, then the picture at the top left, cropped to the size.
QImage PictureBoxControl::Background(QSize size) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(backColor_));
    if (!picture_.IsNull()) {
        QPainter p(&image);
        p.drawImage(0, 0, picture_.Image());
    }
    return image;
}

void PictureBoxControl::Cls() {
    surface_ = QImage();
    Changed();
}

void PictureBoxControl::Draw(const std::function<void(QPainter&)>& paint) {
    // The surface is made on the first draw only, so drawing onto the bare background costs
    // nothing until something is drawn.
    if (surface_.isNull()) surface_ = Background(ClientSizePx());
    {
        // The painter is scoped so it has finished on the image before Changed reports it.
        QPainter p(&surface_);
        paint(p);
    }
    Changed();
}

void PictureBoxControl::PaintPicture(const QImage& image, const QRect& targetPx) {
    // QPainter scales the image to fill targetPx.
    Draw([&](QPainter& p) { p.drawImage(targetPx, image); });
}

// With no drawings the image is built fresh on each call and not stored.
QImage PictureBoxControl::Image() const { return surface_.isNull() ? Background(ClientSizePx()) : surface_; }

void PictureBoxControl::Resized() {
    // With no drawings, Paint and Image already work at the current size, so there is nothing to
    // refit.
    if (surface_.isNull() || surface_.size() == ClientSizePx()) return;
    // The old drawings are copied onto a new background at the new size: growing shows background
    // in the new area, shrinking crops at the right and bottom.
    QImage grown = Background(ClientSizePx());
    {
        QPainter p(&grown);
        p.drawImage(0, 0, surface_);
    }
    surface_ = grown;
}

void PictureBoxControl::SetOverlay(const QImage& image, const QRect& targetPx) {
    overlay_ = image;
    overlayRect_ = targetPx;
    Changed();
}

void PictureBoxControl::ClearOverlay() {
    // Nothing to repaint when there was no overlay.
    if (overlay_.isNull()) return;
    overlay_ = QImage();
    Changed();
}

void PictureBoxControl::Paint(QPainter& painter, const QRect& rect) const {
    const QRect client(rect.topLeft() + ClientOffsetPx(), ClientSizePx());
    // The layered fills leave the outer top and left edges in button shadow, the outer bottom and
    // right edges in highlight, and a one-pixel dark-shadow ring inside, which the client area
    // drawn two pixels in does not cover.
    if (borderStyle_) {
        painter.fillRect(rect, ToQColor(kVbButtonShadow));
        painter.fillRect(rect.adjusted(1, 1, 0, 0), ToQColor(0x80000014)); // button highlight
        painter.fillRect(rect.adjusted(1, 1, -1, -1), ToQColor(0x80000015)); // dark shadow
    }
    // With no drawings, the colour and picture are painted directly, with the picture clipped to
    // the client area.
    if (surface_.isNull()) {
        painter.fillRect(client, ToQColor(backColor_));
        if (!picture_.IsNull()) {
            painter.save();
            painter.setClipRect(client, Qt::IntersectClip);
            painter.drawImage(client.topLeft(), picture_.Image());
            painter.restore();
        }
    } else {
        painter.drawImage(client.topLeft(), surface_);
    }
}

void PictureBoxControl::PaintOverlay(QPainter& painter, const QRect& clientRect) const {
    if (overlay_.isNull()) return;
    painter.save();
    painter.setClipRect(clientRect, Qt::IntersectClip);
    // overlayRect_ is relative to the client area, so it is moved by the client's top-left corner.
    painter.drawImage(overlayRect_.translated(clientRect.topLeft()), overlay_);
    painter.restore();
}

const MemberTable& PictureBoxControl::Members() const {
    static const MemberTable table = [] {
        // Built once, on top of the windowed members.
        MemberTable t = WindowedMembers();
        t.Property<PictureBoxControl>(
            "BackColor", [](const PictureBoxControl& c) { return ColorProperty(c.BackColor()); },
            [](PictureBoxControl& c, const QVariant& v) { c.SetBackColor(PropertyToColor(v)); });
        t.Property<PictureBoxControl>(
            "ForeColor", [](const PictureBoxControl& c) { return ColorProperty(c.ForeColor()); },
            [](PictureBoxControl& c, const QVariant& v) { c.SetForeColor(PropertyToColor(v)); });
        t.Property<PictureBoxControl>(
            "Picture", [](const PictureBoxControl& c) { return QVariant::fromValue(c.GetPicture()); },
            [](PictureBoxControl& c, const QVariant& v) { c.SetPicture(PropertyToPicture(v)); });
        // Image has no setter; it wraps the current persistent image in a Picture.
        t.Property<PictureBoxControl>("Image",
                                      [](const PictureBoxControl& c) { return QVariant::fromValue(Picture(c.Image())); });
        t.Property<PictureBoxControl>(
            "AutoRedraw", [](const PictureBoxControl& c) { return QVariant(c.AutoRedraw()); },
            [](PictureBoxControl& c, const QVariant& v) { c.SetAutoRedraw(PropertyToBool(v)); });
        t.Property<PictureBoxControl>(
            "AutoSize", [](const PictureBoxControl& c) { return QVariant(c.AutoSize()); },
            [](PictureBoxControl& c, const QVariant& v) { c.SetAutoSize(PropertyToBool(v)); });
        t.Property<PictureBoxControl>(
            "BorderStyle", [](const PictureBoxControl& c) { return QVariant(c.BorderStyle()); },
            [](PictureBoxControl& c, const QVariant& v) { c.SetBorderStyle(PropertyToInt(v)); });
        t.Property<PictureBoxControl>(
            "ScaleMode", [](const PictureBoxControl& c) { return QVariant(c.ScaleMode()); },
            [](PictureBoxControl& c, const QVariant& v) { c.SetScaleMode(PropertyToInt(v)); });
        t.Property<PictureBoxControl>("ScaleWidth", [](const PictureBoxControl& c) { return QVariant(c.ScaleWidth()); });
        t.Property<PictureBoxControl>("ScaleHeight", [](const PictureBoxControl& c) { return QVariant(c.ScaleHeight()); });
        t.Method<PictureBoxControl>("Cls", 0, 0, [](PictureBoxControl& c, const QVariantList&) {
            c.Cls();
            return QVariant();
        });
        AddFontMembers<PictureBoxControl>(t);
        return t;
    }();
    return table;
}

} // namespace storyloom
