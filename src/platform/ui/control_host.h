#pragma once

namespace storyloom {

class VisualControl;

// What the controls of a window need from the widget that shows them. The
// canvas implements it; controls that are not shown anywhere have no host.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    // Something visible changed: the picture must be composed again.
    virtual void ControlChanged() = 0;
    // A control asks to be dragged (it follows the pointer until a button is
    // released, then the control under the pointer receives the drop).
    virtual void BeginDrag(VisualControl& source) = 0;
    virtual void CancelDrag() = 0;
    // A control is leaving the window: forget any reference to it.
    virtual void ControlRemoved(const VisualControl& control) = 0;
    // Its pointer, or the pointer of a control under the mouse, changed.
    virtual void PointerChanged() = 0;
};

} // namespace storyloom
