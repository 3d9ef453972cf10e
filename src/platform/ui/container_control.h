#pragma once

#include "platform/ui/visual_control.h"

#include <vector>

namespace storyloom {

// A control that holds other controls: the window's client area, picture
// boxes, frames. Children are positioned relative to its client area.
class ContainerControl : public VisualControl {
public:
    ~ContainerControl() override;

    // Back to front, both layers mixed; see VisualControl for the layers.
    const std::vector<VisualControl*>& Children() const { return children_; }
    // Children in painting order: windowless ones first, then windowed ones.
    std::vector<VisualControl*> ChildrenInPaintOrder() const;
    // Where the client area starts inside the control (after its border).
    virtual QPoint ClientOffsetPx() const { return {}; }

protected:
    using VisualControl::VisualControl;

private:
    friend class VisualControl;
    void Insert(VisualControl* child);
    void Remove(VisualControl* child);
    void ToFront(VisualControl* child);
    void ToBack(VisualControl* child);

    std::vector<VisualControl*> children_;
};

} // namespace storyloom
