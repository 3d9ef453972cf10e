/*
 * Moves a frameless window with the mouse. One event filter watches every handle, and it is
 * parented to the window so that it is deleted along with it. A left-button press records the
 * pointer's offset from the window's corner. Each move with the left button held then places the
 * window so that this offset is kept.
 */
#include "platform/window_drag.h"

#include <QMouseEvent>
#include <QWidget>

namespace storyloom {

namespace {

class WindowDragger : public QObject {
public:
    explicit WindowDragger(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) grabOffset_ = mouse->globalPosition().toPoint() - window_.pos();
        } else if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) window_.move(mouse->globalPosition().toPoint() - grabOffset_);
        }
        // Events are passed on and never consumed, so the handles still get their own clicks.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    QPoint grabOffset_;
};

} // namespace

void DragWindowBy(QWidget& window, std::initializer_list<QWidget*> handles) {
    auto* dragger = new WindowDragger(window);
    for (QWidget* handle : handles) handle->installEventFilter(dragger);
}

} // namespace storyloom
