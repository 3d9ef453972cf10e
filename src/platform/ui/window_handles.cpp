#include "platform/ui/window_handles.h"

#include <QHash>

namespace storyloom::WindowHandles {

namespace {

struct Registry {
    // Handles start well above small numbers so that a stray 0 or 1 never matches.
    int next = 0x10010;
    QHash<int, VisualControl*> controls;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

int Register(VisualControl* control) {
    auto& r = TheRegistry();
    const int handle = r.next;
    r.next += 4;
    r.controls.insert(handle, control);
    return handle;
}

void Unregister(int handle) { TheRegistry().controls.remove(handle); }

VisualControl* Find(int handle) { return TheRegistry().controls.value(handle, nullptr); }

} // namespace storyloom::WindowHandles
