/*
 * Hosts a FormControl tree in a widget. ControlChanged marks the composed image stale, and
 * paintEvent re-renders it only then and draws it scaled into TargetRect. The Qt mouse handlers
 * convert widget positions through WidgetToGame before PressAt, ReleaseAt and MoveTo dispatch them
 * to controls. Capture, the pressed control and the drag state are raw pointers, and
 * ControlRemoved clears them when their control leaves. After BeginDrag, every move becomes a
 * drag-over event and the next release becomes a drop.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/form_control.h"
#include "platform/ui/pointer_cursor.h"
#include "platform/ui/twips.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <cmath>

namespace storyloom {

namespace {

// Buttons other than left, right and middle map to 0.
int ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
    }
}

int ButtonsOf(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? kLeftButton : 0) | (buttons & Qt::RightButton ? kRightButton : 0) |
           (buttons & Qt::MiddleButton ? kMiddleButton : 0);
}

int ShiftOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? kShiftMask : 0) | (modifiers & Qt::ControlModifier ? kCtrlMask : 0) |
           (modifiers & Qt::AltModifier ? kAltMask : 0);
}

} // namespace

Canvas::Canvas(FormControl& root, QWidget* parent) : QWidget(parent), root_(root) {
    // Registers as the root's host so that changes, drags and removals reach this widget. The
    // destructor unregisters it.
    root_.SetHost(this);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The whole widget, black margins included, is painted every time, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Canvas::~Canvas() { root_.SetHost(nullptr); }

QSize Canvas::sizeHint() const { return root_.RectPx().size(); }

QImage Canvas::Grab(const RenderOptions& options) const { return RenderControl(root_, options); }

void Canvas::SetVirtualScreen(std::optional<QSize> screen) {
    // An empty size counts as no virtual screen, and an unchanged value skips the repaint.
    if (screen && screen->isEmpty()) screen.reset();
    if (screen == virtualScreen_) return;
    virtualScreen_ = screen;
    update();
}

double Canvas::ScaleFactor() const {
    const QSize shown = virtualScreen_.value_or(root_.RectPx().size());
    if (shown.isEmpty()) return 1;
    // Example: a 1600x1200 widget with an 800x600 virtual screen gives a factor of 2.
    return std::min(double(width()) / shown.width(), double(height()) / shown.height());
}

QRect Canvas::TargetRect() const {
    const QSize game = root_.RectPx().size();
    const double factor = ScaleFactor();
    const QSize scaled(qRound(game.width() * factor), qRound(game.height() * factor));
    // Continuing the example, a 640x480 game becomes 1280x960, placed at (160, 120) inside black
    // margins.
    return QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
}

QPoint Canvas::WidgetToGame(QPointF position) const {
    const QRect target = TargetRect();
    const double factor = ScaleFactor();
    // Floor rather than truncation makes points just left of or above the picture negative: with
    // left 160 and factor 2, widget x 159 maps to -1 and 161 maps to 0.
    return QPoint(int(std::floor((position.x() - target.left()) / factor)),
                  int(std::floor((position.y() - target.top()) / factor)));
}

void Canvas::paintEvent(QPaintEvent*) {
    // Re-rendering only after a change keeps repaints caused by resizing or exposure cheap.
    if (dirty_) {
        composed_ = RenderControl(root_);
        dirty_ = false;
    }
    QPainter painter(this);
    const QRect target = TargetRect();
    if (target != rect()) painter.fillRect(rect(), Qt::black);
    const double factor = ScaleFactor();
    // A whole factor such as 2 draws hard pixel edges, and any other factor is smoothed. The
    // tolerance absorbs rounding error from the division.
    const bool wholeFactor = std::abs(factor - std::round(factor)) < 1e-9;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !wholeFactor);
    painter.drawImage(target, composed_);
}

void Canvas::ControlChanged() {
    dirty_ = true;
    update();
}

VisualControl& Canvas::TargetAt(QPoint point) const {
    VisualControl* hit = ControlAt(root_, point);
    return hit ? *hit : static_cast<VisualControl&>(root_);
}

MouseEventArgs Canvas::ArgsFor(const VisualControl& control, QPoint point, int button, int shift) const {
    // Handlers get coordinates relative to the control, in twips.
    const QPoint local = point - control.OriginInRootPx();
    return MouseEventArgs{button, shift, PixelsToTwips(local.x()), PixelsToTwips(local.y())};
}

void Canvas::PressAt(QPoint point, int button, int shift) {
    lastPoint_ = point;
    // Presses during a drag are ignored, because the release is what ends the drag.
    if (dragSource_) return;
    VisualControl& target = TargetAt(point);
    // A disabled control takes neither capture nor the pressed mark.
    if (!target.Enabled()) return;
    captured_ = &target;
    pressed_ = &target;
    if (target.events.mouseDown) target.events.mouseDown(target, ArgsFor(target, point, button, shift));
}

void Canvas::ReleaseAt(QPoint point, int button, int shift) {
    lastPoint_ = point;
    if (dragSource_) {
        DropAt(point, shift);
        return;
    }
    VisualControl* target = captured_ ? captured_ : &TargetAt(point);
    // A click needs the left button, released over the same control that was pressed.
    const bool clicked = button == kLeftButton && pressed_ == target && &TargetAt(point) == target;
    // Cleared before any handler runs, so a handler that presses or drags again starts from a
    // clean state.
    captured_ = nullptr;
    pressed_ = nullptr;
    if (!target->Enabled()) return;
    // A mouseUp handler may unload the control. The guard and the detached check keep Click from
    // reaching it in that case.
    QPointer<VisualControl> alive(target);
    if (target->events.mouseUp) target->events.mouseUp(*target, ArgsFor(*target, point, button, shift));
    if (clicked && alive && !alive->IsDetached() && alive->events.click) alive->events.click(*alive);
}

void Canvas::MoveTo(QPoint point, int buttons, int shift) {
    lastPoint_ = point;
    if (dragSource_) {
        DragOverAt(point, shift);
        return;
    }
    // Capture holds only while a button is still down. Otherwise moves go to whatever control is
    // under the pointer.
    VisualControl& target = captured_ && buttons ? *captured_ : TargetAt(point);
    UpdateCursor();
    if (target.Enabled() && target.events.mouseMove) target.events.mouseMove(target, ArgsFor(target, point, buttons, shift));
}

void Canvas::DragOverAt(QPoint point, int shift) {
    (void)shift;
    VisualControl* over = &TargetAt(point);
    VisualControl* source = dragSource_;
    // When the pointer crosses into another control, the old one gets DragLeave at 0, 0 and the
    // new one gets DragEnter. Later moves within the same control give DragOver.
    if (over != dragOver_) {
        if (dragOver_ && dragOver_->events.dragOver)
            dragOver_->events.dragOver(*dragOver_, *source, 0, 0, kDragLeave);
        dragOver_ = over;
        if (!dragSource_ || dragOver_ != over) return; // a handler ended the drag
        if (over->events.dragOver) {
            const auto args = ArgsFor(*over, point, 0, 0);
            over->events.dragOver(*over, *source, args.x, args.y, kDragEnter);
        }
        return;
    }
    if (over->events.dragOver) {
        const auto args = ArgsFor(*over, point, 0, 0);
        over->events.dragOver(*over, *source, args.x, args.y, kDragOver);
    }
}

void Canvas::DropAt(QPoint point, int shift) {
    (void)shift;
    VisualControl* source = dragSource_;
    VisualControl& target = TargetAt(point);
    // The drag state is cleared before DragDrop runs, so the handler sees no drag in progress.
    dragSource_ = nullptr;
    dragOver_ = nullptr;
    captured_ = nullptr;
    pressed_ = nullptr;
    UpdateCursor();
    if (target.events.dragDrop) {
        const auto args = ArgsFor(target, point, 0, 0);
        target.events.dragDrop(target, *source, args.x, args.y);
    }
}

void Canvas::BeginDrag(VisualControl& source) {
    dragSource_ = &source;
    dragOver_ = nullptr;
    UpdateCursor();
}

void Canvas::CancelDrag() {
    dragSource_ = nullptr;
    dragOver_ = nullptr;
    UpdateCursor();
}

void Canvas::ControlRemoved(const VisualControl& control) {
    if (captured_ == &control) captured_ = nullptr;
    if (pressed_ == &control) pressed_ = nullptr;
    if (dragOver_ == &control) dragOver_ = nullptr;
    // Removing the drag source ends the drag, so no drop is delivered for it.
    if (dragSource_ == &control) CancelDrag();
}

void Canvas::PointerChanged() { UpdateCursor(); }

void Canvas::UpdateCursor() {
    if (dragSource_) {
        const Picture& icon = dragSource_->DragIcon();
        // Shows the source's drag icon, or the standard drag-move cursor when it has none.
        setCursor(icon.IsNull() ? QCursor(Qt::DragMoveCursor) : PointerCursor(99, icon));
        return;
    }
    VisualControl* over = ControlAt(root_, lastPoint_);
    // Uses the form's cursor where no control lies under the last pointer position.
    setCursor(EffectiveCursor(over ? over : &root_));
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    PressAt(WidgetToGame(event->position()), ButtonOf(event->button()), ShiftOf(event->modifiers()));
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    ReleaseAt(WidgetToGame(event->position()), ButtonOf(event->button()), ShiftOf(event->modifiers()));
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    MoveTo(WidgetToGame(event->position()), ButtonsOf(event->buttons()), ShiftOf(event->modifiers()));
}

bool Canvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TargetAt(WidgetToGame(help->pos())).ToolTipText();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Consumed here so that QWidget shows no tip of its own. An empty text hides any tip still
        // on screen.
        return true;
    }
    return QWidget::event(event);
}

} // namespace storyloom
