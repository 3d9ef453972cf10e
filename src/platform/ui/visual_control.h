#pragma once

#include "platform/ui/control.h"
#include "platform/ui/mouse_event.h"
#include "platform/ui/picture.h"

#include <QRect>
#include <functional>

class QPainter;

namespace storyloom {

class ContainerControl;
class ControlHost;

// Pointer kinds, numbered as games set them.
enum MousePointerKind { kPointerDefault = 0, kPointerArrow = 1, kPointerHourglass = 11, kPointerCustom = 99 };

// A control drawn on a window: geometry in twips relative to its container,
// visibility, z-order, mouse pointer, tool tip, mouse and drag events.
//
// Z-order works as games expect it: within one container, windowless
// controls (images, labels) always lie below windowed ones (picture boxes,
// frames); bringing a control to the front moves it to the top of its own
// layer only.
class VisualControl : public Control {
public:
    struct Events {
        std::function<void(VisualControl&, const MouseEventArgs&)> mouseDown;
        std::function<void(VisualControl&, const MouseEventArgs&)> mouseUp;
        std::function<void(VisualControl&, const MouseEventArgs&)> mouseMove;
        // A left press and release on the same control.
        std::function<void(VisualControl&)> click;
        // Another control was dragged onto this one and released at x, y (twips).
        std::function<void(VisualControl& target, VisualControl& source, double x, double y)> dragDrop;
        std::function<void(VisualControl& target, VisualControl& source, double x, double y, int state)> dragOver;
    };

    ~VisualControl() override;

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double left) { Move(left, top_, width_, height_); }
    void SetTop(double top) { Move(left_, top, width_, height_); }
    void SetWidth(double width) { Move(left_, top_, width, height_); }
    void SetHeight(double height) { Move(left_, top_, width_, height); }
    // Negative sizes throw RuntimeError "Invalid property value".
    virtual void Move(double left, double top, double width, double height);
    // The rectangle in pixels within the container's client area.
    QRect RectPx() const;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void SetEnabled(bool enabled) override;
    // Visible and inside containers that are all visible, up to a window.
    bool IsShown() const;

    // Pointer kinds 0 to 15 and 99; others throw "Invalid property value".
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int kind);
    const Picture& MouseIcon() const { return mouseIcon_; }
    void SetMouseIcon(const Picture& icon);
    const Picture& DragIcon() const { return dragIcon_; }
    void SetDragIcon(const Picture& icon) { dragIcon_ = icon; }
    const QString& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(const QString& text) { toolTipText_ = text; }

    ContainerControl* Container() const { return container_; }
    // Moves the control into another container, on top of its layer there.
    void SetContainer(ContainerControl* container);
    // 0 brings the control to the front of its layer, 1 sends it to the back.
    void ZOrder(int position = 0);

    // Windowed controls have a window handle: a number unique in the run,
    // by which other components (the video layer) find them again.
    virtual bool IsWindowed() const { return false; }
    int hWnd() const { return hWnd_; }

    // 1 starts dragging this control, 0 cancels the drag.
    void Drag(int action = 1);

    Events events;

    // Paints the control's own content (not its children) into rect, the
    // control's rectangle in the painter's pixels.
    virtual void Paint(QPainter& painter, const QRect& rect) const;
    // Paints what lies above the children (an overlay), clientRect being
    // the client area in the painter's pixels.
    virtual void PaintOverlay(QPainter& painter, const QRect& clientRect) const;

    // Asks the window showing this control to compose its picture again
    // (nothing to do while the control is not shown).
    void Changed() const;
    ControlHost* Host() const;
    // The top-left corner in pixels of the window's client area (the root).
    QPoint OriginInRootPx() const;

    void PlaceLike(const Control& element0) override;
    void Detach() override;
    const MemberTable& Members() const override;

protected:
    VisualControl(const QString& name, QObject* owner, bool windowed);
    void CopyStateFrom(const Control& other) override;
    static const MemberTable& VisualMembers();
    // VisualMembers and the window handle, for windowed kinds.
    static const MemberTable& WindowedMembers();
    // Called after the size changed (containers resize their surfaces).
    virtual void Resized() {}
    // The host of a window's root control; nullptr for all others.
    virtual ControlHost* RootHost() const { return nullptr; }

private:
    friend class ContainerControl;
    void NotifyHost() const;

    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    int mousePointer_ = kPointerDefault;
    Picture mouseIcon_;
    Picture dragIcon_;
    QString toolTipText_;
    ContainerControl* container_ = nullptr;
    int hWnd_ = 0;
};

} // namespace storyloom
