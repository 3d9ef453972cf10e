#pragma once

#include "platform/ui/container_control.h"
#include "platform/video_window.h"
#include "platform/ui/control_font.h"
#include "platform/ui/picture.h"
#include "platform/ui/vb_color.h"

#include <QImage>
#include <functional>

namespace storyloom {

// A windowed container with a drawing surface. What is drawn into it stays
// (a persistent image) until Cls, a new Picture or a new BackColor clears it
// back to the background colour with the picture at the top left.
//
// Others can also lay an overlay image over a rectangle of the box, above
// its children (video frames, transition passes); it is not part of the
// persistent image. Videos find the box by its window handle and play in
// its overlay.
class PictureBoxControl : public ContainerControl, public VideoWindow {
public:
    enum ScaleModeKind { kScaleTwips = 1, kScalePixels = 3 };

    PictureBoxControl(const QString& name, QObject* owner);

    VbColor BackColor() const { return backColor_; }
    void SetBackColor(VbColor color);
    VbColor ForeColor() const { return foreColor_; }
    void SetForeColor(VbColor color) { foreColor_ = color; }
    const ControlFont& Font() const { return font_; }
    void SetFont(const ControlFont& font) { font_ = font; }
    const Picture& GetPicture() const { return picture_; }
    void SetPicture(const Picture& picture);
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool autoRedraw) { autoRedraw_ = autoRedraw; }
    // With AutoSize the box takes the size of each new picture.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // 0 no border, 1 a sunken border two pixels wide around the client area.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(int mode);
    // The client area in the box's scale unit.
    double ScaleWidth() const;
    double ScaleHeight() const;
    QSize ClientSizePx() const;
    QPoint ClientOffsetPx() const override;

    // Clears the drawings: background colour, then the picture.
    void Cls();
    // Draws into the persistent image, in pixels of the client area.
    void Draw(const std::function<void(QPainter&)>& paint);
    void PaintPicture(const QImage& image, const QRect& targetPx);
    // The persistent image (background, picture and drawings).
    QImage Image() const;

    void SetOverlay(const QImage& image, const QRect& targetPx);
    void ClearOverlay();
    bool HasOverlay() const { return !overlay_.isNull(); }
    void ShowVideoFrame(const QImage& frame, const QRect& target) override { SetOverlay(frame, target); }
    void HideVideo() override { ClearOverlay(); }

    bool IsWindowed() const override { return true; }
    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    void PaintOverlay(QPainter& painter, const QRect& clientRect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;
    void Resized() override;

private:
    QImage Background(QSize size) const;

    VbColor backColor_ = kVbButtonFace;
    VbColor foreColor_ = kVbButtonText;
    ControlFont font_;
    Picture picture_;
    bool autoRedraw_ = false;
    bool autoSize_ = false;
    int borderStyle_ = 0;
    int scaleMode_ = kScaleTwips;
    QImage surface_; // null until something is drawn
    QImage overlay_;
    QRect overlayRect_;
};

} // namespace storyloom
