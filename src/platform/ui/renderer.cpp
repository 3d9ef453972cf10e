/*
 * Paints control trees into painters and images, and finds the control under a point.
 * PaintControlTree paints a control's own content. For a container it then clips to the client
 * area, paints each visible child recursively at that child's offset, and draws the overlay last.
 * RenderControl runs this on a new black image. ControlAt searches children from the topmost down
 * through ChildAt, descending into containers and shifting the point into each client area on the
 * way.
 */
#include "platform/ui/renderer.h"

#include "platform/ui/container_control.h"

#include <QPainter>
#include <ranges>

namespace storyloom {

namespace {

void PaintChildren(QPainter& painter, const ContainerControl& container, QPoint clientTopLeft,
                   const RenderOptions& options) {
    // Children arrive in paint order, so later ones cover earlier ones; a hidden or left-out child
    // is skipped together with everything inside it.
    for (const VisualControl* child : container.ChildrenInPaintOrder()) {
        if (!child->Visible() || (options.leaveOut && options.leaveOut(*child))) continue;
        PaintControlTree(painter, *child, clientTopLeft + child->RectPx().topLeft(), options);
    }
}

VisualControl* ChildAt(const ContainerControl& container, QPoint point) {
    // Walks backwards from the last-painted child, so the first hit is the topmost; a disabled
    // windowless child is passed over so the search reaches what lies below it, while a disabled
    // windowed child still stops it.
    for (VisualControl* child : std::views::reverse(container.ChildrenInPaintOrder())) {
        const QRect rect = child->RectPx();
        if (!child->Visible() || !rect.contains(point)) continue;
        if (!child->Enabled() && !child->IsWindowed()) continue;
        if (const auto* inner = dynamic_cast<const ContainerControl*>(child)) {
            // The point moves into the inner container's client coordinates: point (50,40), child
            // at (10,10) and client offset (2,2) give (38,28). If nothing deeper is hit, the
            // container itself is returned.
            if (VisualControl* deeper = ChildAt(*inner, point - rect.topLeft() - inner->ClientOffsetPx())) return deeper;
        }
        return child;
    }
    return nullptr;
}

} // namespace

void PaintControlTree(QPainter& painter, const VisualControl& control, QPoint topLeft, const RenderOptions& options) {
    const QRect rect(topLeft, control.RectPx().size());
    control.Paint(painter, rect);
    const auto* container = dynamic_cast<const ContainerControl*>(&control);
    if (!container) return;
    // The client area is the rect shrunk by the client offset on each side: a 100x80 rect with
    // offset (2,2) gives a 96x76 client area starting at topLeft+(2,2).
    const QRect client(rect.topLeft() + container->ClientOffsetPx(), rect.size() - 2 * QSize(container->ClientOffsetPx().x(), container->ClientOffsetPx().y()));
    // save and restore keep this clip from applying to siblings painted after this control.
    painter.save();
    painter.setClipRect(client, Qt::IntersectClip);
    PaintChildren(painter, *container, client.topLeft(), options);
    if (options.overlays) control.PaintOverlay(painter, client);
    painter.restore();
}

QImage RenderControl(const VisualControl& control, const RenderOptions& options) {
    // An empty control gives a null image instead of painting onto a zero-sized surface.
    if (control.RectPx().isEmpty()) return {};
    QImage image(control.RectPx().size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    PaintControlTree(painter, control, QPoint(0, 0), options);
    return image;
}

VisualControl* ControlAt(const VisualControl& root, QPoint point) {
    const auto* container = dynamic_cast<const ContainerControl*>(&root);
    // The root itself is never returned, and a root that is not a container has nothing under it,
    // so the result is nullptr.
    return container ? ChildAt(*container, point - container->ClientOffsetPx()) : nullptr;
}

} // namespace storyloom
