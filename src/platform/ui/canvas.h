#pragma once

#include "platform/ui/control_host.h"
#include "platform/ui/mouse_event.h"
#include "platform/ui/renderer.h"

#include <QImage>
#include <QWidget>
#include <optional>

namespace storyloom {

class FormControl;

// The widget that shows a window's controls. It composes them onto an image
// at the window's own size in pixels (the game's resolution) and scales that
// to the widget: at its own size when the widget is that size, otherwise
// centred on black and enlarged by the largest factor that fits, aspect kept,
// with hard pixel edges at whole factors and smooth scaling at others.
//
// Mouse input maps back through the scale and goes to the topmost control
// under the pointer (the form where there is none), with capture while a
// button is held, clicks, and dragging of one control onto another.
class Canvas : public QWidget, public ControlHost {
public:
    explicit Canvas(FormControl& root, QWidget* parent = nullptr);
    ~Canvas() override;

    FormControl& Root() const { return root_; }
    // The composed picture; leave layers out through the options.
    QImage Grab(const RenderOptions& options = {}) const;
    // The screen the picture is shown on when it is smaller than the widget
    // (a display mode a full-screen game switched to): that screen, with the
    // picture in its middle, is what gets enlarged to the widget. Nothing:
    // the picture alone is enlarged.
    void SetVirtualScreen(std::optional<QSize> screen);
    // Where the game picture lies in the widget, and the scale factor.
    QRect TargetRect() const;
    double ScaleFactor() const;
    // A widget position in pixels of the game picture (may lie outside it).
    QPoint WidgetToGame(QPointF position) const;

    // Mouse input in pixels of the game picture, as the real mouse gives it
    // (the autoplay mode uses these too). buttons holds the buttons down.
    void PressAt(QPoint point, int button, int shift);
    void ReleaseAt(QPoint point, int button, int shift);
    void MoveTo(QPoint point, int buttons, int shift);

    bool IsDragging() const { return dragSource_ != nullptr; }

    QSize sizeHint() const override;

    // ControlHost
    void ControlChanged() override;
    void BeginDrag(VisualControl& source) override;
    void CancelDrag() override;
    void ControlRemoved(const VisualControl& control) override;
    void PointerChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    VisualControl& TargetAt(QPoint point) const;
    MouseEventArgs ArgsFor(const VisualControl& control, QPoint point, int button, int shift) const;
    void DragOverAt(QPoint point, int shift);
    void DropAt(QPoint point, int shift);
    void UpdateCursor();

    FormControl& root_;
    mutable QImage composed_;
    mutable bool dirty_ = true;
    VisualControl* captured_ = nullptr;
    VisualControl* pressed_ = nullptr;
    VisualControl* dragSource_ = nullptr;
    VisualControl* dragOver_ = nullptr;
    QPoint lastPoint_;
    std::optional<QSize> virtualScreen_;
};

} // namespace storyloom
