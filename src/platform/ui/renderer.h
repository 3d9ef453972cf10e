#pragma once

#include <QImage>
#include <QPoint>
#include <functional>

class QPainter;

namespace storyloom {

class VisualControl;

struct RenderOptions {
    // Controls (with everything they contain) to leave out of the picture.
    std::function<bool(const VisualControl&)> leaveOut;
    // Whether overlays (video frames, transition passes) are drawn.
    bool overlays = true;
};

// Paints a control and the visible controls it contains, in z-order, with
// its top-left corner at topLeft. The control itself is painted even when
// hidden, so that any part of a window can be captured.
void PaintControlTree(QPainter& painter, const VisualControl& control, QPoint topLeft,
                      const RenderOptions& options = {});

// The control and its contents as an image of its size in pixels.
QImage RenderControl(const VisualControl& control, const RenderOptions& options = {});

// The visible, topmost control under point (pixels of root's client area)
// that takes the mouse, or nullptr when only root is there. Windowless
// controls that are disabled let the mouse through to what lies below.
VisualControl* ControlAt(const VisualControl& root, QPoint point);

} // namespace storyloom
