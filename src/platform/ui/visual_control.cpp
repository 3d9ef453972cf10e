/*
 * Keeps a control's geometry in twips, its visibility, pointer and container link, and tells the
 * window's host when something shown changes. The host is found by walking container links to the
 * root, whose RootHost answers. Changed notifies only while every control up the chain is visible.
 * Moving between containers, z-order changes and detaching go through the container's Insert,
 * Remove, ToFront and ToBack. Static member tables map script property and method names to these
 * calls, and windowed kinds add hWnd.
 */
#include "platform/ui/visual_control.h"

#include "platform/runtime_error.h"
#include "platform/ui/container_control.h"
#include "platform/ui/control_host.h"
#include "platform/ui/property_value.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_handles.h"

namespace storyloom {

VisualControl::VisualControl(const QString& name, QObject* owner, bool windowed) : Control(name, owner) {
    // Only windowed controls register a handle; windowless ones keep hWnd 0, which the destructor
    // uses to skip unregistering.
    if (windowed) hWnd_ = WindowHandles::Register(this);
}

VisualControl::~VisualControl() {
    if (container_) {
        // The host hears of the removal before the control leaves its container, while Host can
        // still walk up to the root.
        if (auto* host = Host()) host->ControlRemoved(*this);
        container_->Remove(this);
    }
    if (hWnd_) WindowHandles::Unregister(hWnd_);
}

void VisualControl::CopyStateFrom(const Control& other) {
    Control::CopyStateFrom(other);
    const auto& o = static_cast<const VisualControl&>(other);
    left_ = o.left_;
    top_ = o.top_;
    width_ = o.width_;
    height_ = o.height_;
    visible_ = o.visible_;
    mousePointer_ = o.mousePointer_;
    mouseIcon_ = o.mouseIcon_;
    dragIcon_ = o.dragIcon_;
    toolTipText_ = o.toolTipText_;
    events = o.events;
}

void VisualControl::Move(double left, double top, double width, double height) {
    if (width < 0 || height < 0) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    const bool resized = width != width_ || height != height_;
    // The host is told once with the old geometry and once with the new.
    Changed();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Resized runs only when the size changed, not on a plain move.
    if (resized) Resized();
    Changed();
}

QRect VisualControl::RectPx() const {
    // Each value is rounded on its own: left 100 twips gives 7 px, width 1000 twips (66.67) gives
    // 67 px.
    return QRect(TwipsToPixels(left_), TwipsToPixels(top_), TwipsToPixels(width_), TwipsToPixels(height_));
}

void VisualControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    // The host is notified when the control was shown before or is shown after, so both hiding and
    // showing repaint, while toggling inside a hidden container does not. NotifyHost is used
    // because Changed would see IsShown false after hiding.
    const bool wasShown = IsShown();
    visible_ = visible;
    if (wasShown || IsShown()) {
        NotifyHost();
        if (auto* host = Host()) host->PointerChanged();
    }
}

void VisualControl::SetEnabled(bool enabled) {
    Control::SetEnabled(enabled);
    Changed();
}

bool VisualControl::IsShown() const {
    // The walk ends at the root, which has no container.
    for (const VisualControl* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

void VisualControl::SetMousePointer(int kind) {
    if ((kind < 0 || kind > 15) && kind != kPointerCustom) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    mousePointer_ = kind;
    if (auto* host = Host()) host->PointerChanged();
}

void VisualControl::SetMouseIcon(const Picture& icon) {
    mouseIcon_ = icon;
    if (auto* host = Host()) host->PointerChanged();
}

void VisualControl::SetContainer(ContainerControl* container) {
    // Notifies before and after, as Move does; Remove and Insert keep the containers' child lists
    // in step with container_.
    Changed();
    if (container_) container_->Remove(this);
    container_ = container;
    if (container_) container_->Insert(this);
    Changed();
}

void VisualControl::ZOrder(int position) {
    if (!container_) return;
    // Any nonzero position sends the control to the back.
    if (position == 0)
        container_->ToFront(this);
    else
        container_->ToBack(this);
    Changed();
}

void VisualControl::Drag(int action) {
    auto* host = Host();
    if (!host) return;
    // Other action values do nothing, and a control with no host cannot drag.
    if (action == 1)
        host->BeginDrag(*this);
    else if (action == 0)
        host->CancelDrag();
}

void VisualControl::Paint(QPainter&, const QRect&) const {}

void VisualControl::PaintOverlay(QPainter&, const QRect&) const {}

void VisualControl::NotifyHost() const {
    if (auto* host = Host()) host->ControlChanged();
}

void VisualControl::Changed() const {
    if (IsShown()) NotifyHost();
}

ControlHost* VisualControl::Host() const {
    const VisualControl* root = this;
    while (root->container_) root = root->container_;
    return root->RootHost();
}

QPoint VisualControl::OriginInRootPx() const {
    QPoint origin;
    // Adds each level's position and its container's client offset, stopping below the root. A
    // control at (5,5) in a frame with client offset (2,2), with the frame at (10,10) in a root
    // with offset (0,0), gives (17,17).
    for (const VisualControl* c = this; c->container_; c = c->container_)
        origin += c->RectPx().topLeft() + c->container_->ClientOffsetPx();
    return origin;
}

void VisualControl::PlaceLike(const Control& element0) {
    const auto& templ = static_cast<const VisualControl&>(element0);
    // A new element starts hidden and joins element0's container.
    visible_ = false;
    if (templ.container_) SetContainer(templ.container_);
}

void VisualControl::Detach() {
    Control::Detach();
    if (!container_) return;
    if (auto* host = Host()) host->ControlRemoved(*this);
    // Changed runs while the control is still in its container, so IsShown still sees the whole
    // chain.
    Changed();
    container_->Remove(this);
    container_ = nullptr;
}

const MemberTable& VisualControl::VisualMembers() {
    static const MemberTable table = [] {
        MemberTable t = BaseMembers();
        t.Property<VisualControl>(
            "Left", [](const VisualControl& c) { return QVariant(c.Left()); },
            [](VisualControl& c, const QVariant& v) { c.SetLeft(PropertyToDouble(v)); });
        t.Property<VisualControl>(
            "Top", [](const VisualControl& c) { return QVariant(c.Top()); },
            [](VisualControl& c, const QVariant& v) { c.SetTop(PropertyToDouble(v)); });
        t.Property<VisualControl>(
            "Width", [](const VisualControl& c) { return QVariant(c.Width()); },
            [](VisualControl& c, const QVariant& v) { c.SetWidth(PropertyToDouble(v)); });
        t.Property<VisualControl>(
            "Height", [](const VisualControl& c) { return QVariant(c.Height()); },
            [](VisualControl& c, const QVariant& v) { c.SetHeight(PropertyToDouble(v)); });
        t.Property<VisualControl>(
            "Visible", [](const VisualControl& c) { return QVariant(c.Visible()); },
            [](VisualControl& c, const QVariant& v) { c.SetVisible(PropertyToBool(v)); });
        t.Property<VisualControl>(
            "MousePointer", [](const VisualControl& c) { return QVariant(c.MousePointer()); },
            [](VisualControl& c, const QVariant& v) { c.SetMousePointer(PropertyToInt(v)); });
        t.Property<VisualControl>(
            "MouseIcon", [](const VisualControl& c) { return QVariant::fromValue(c.MouseIcon()); },
            [](VisualControl& c, const QVariant& v) { c.SetMouseIcon(PropertyToPicture(v)); });
        t.Property<VisualControl>(
            "DragIcon", [](const VisualControl& c) { return QVariant::fromValue(c.DragIcon()); },
            [](VisualControl& c, const QVariant& v) { c.SetDragIcon(PropertyToPicture(v)); });
        t.Property<VisualControl>(
            "ToolTipText", [](const VisualControl& c) { return QVariant(c.ToolTipText()); },
            [](VisualControl& c, const QVariant& v) { c.SetToolTipText(PropertyToText(v)); });
        t.Method<VisualControl>("Move", 1, 4, [](VisualControl& c, const QVariantList& a) {
            // Only Left is required; missing arguments keep the current Top, Width and Height.
            c.Move(PropertyToDouble(a[0]), a.size() > 1 ? PropertyToDouble(a[1]) : c.Top(),
                   a.size() > 2 ? PropertyToDouble(a[2]) : c.Width(), a.size() > 3 ? PropertyToDouble(a[3]) : c.Height());
            return QVariant();
        });
        t.Method<VisualControl>("ZOrder", 0, 1, [](VisualControl& c, const QVariantList& a) {
            c.ZOrder(a.isEmpty() ? 0 : PropertyToInt(a[0]));
            return QVariant();
        });
        t.Method<VisualControl>("Refresh", 0, 0, [](VisualControl& c, const QVariantList&) {
            c.Changed();
            return QVariant();
        });
        t.Method<VisualControl>("Drag", 0, 1, [](VisualControl& c, const QVariantList& a) {
            // Drag with no argument starts dragging.
            c.Drag(a.isEmpty() ? 1 : PropertyToInt(a[0]));
            return QVariant();
        });
        return t;
    }();
    return table;
}

const MemberTable& VisualControl::WindowedMembers() {
    static const MemberTable table = [] {
        MemberTable t = VisualMembers();
        t.Property<VisualControl>("hWnd", [](const VisualControl& c) { return QVariant(c.hWnd()); });
        return t;
    }();
    return table;
}

// Windowed controls get the table that adds hWnd.
const MemberTable& VisualControl::Members() const { return IsWindowed() ? WindowedMembers() : VisualMembers(); }

} // namespace storyloom
