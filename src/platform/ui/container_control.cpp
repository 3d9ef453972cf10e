/*
 * Keeps a container's child list in back-to-front order and lets VisualControl reorder it. The
 * container never deletes its children.
 */
#include "platform/ui/container_control.h"

#include <algorithm>

namespace storyloom {

ContainerControl::~ContainerControl() {
    // The children can outlive the container, so their back pointers are cleared here.
    for (VisualControl* child : children_) child->container_ = nullptr;
}

std::vector<VisualControl*> ContainerControl::ChildrenInPaintOrder() const {
    std::vector<VisualControl*> ordered = children_;
    // Order within each layer is kept: windowed W1, windowless L1, W2, L2 become L1, L2, W1, W2.
    std::stable_partition(ordered.begin(), ordered.end(), [](VisualControl* c) { return !c->IsWindowed(); });
    return ordered;
}

void ContainerControl::Insert(VisualControl* child) { children_.push_back(child); }

void ContainerControl::Remove(VisualControl* child) { std::erase(children_, child); }

void ContainerControl::ToFront(VisualControl* child) {
    Remove(child);
    // The end of the list is the front.
    children_.push_back(child);
}

void ContainerControl::ToBack(VisualControl* child) {
    Remove(child);
    children_.insert(children_.begin(), child);
}

} // namespace storyloom
