#include "platform/vbscript/ref_counted.h"

#include <vector>

namespace storyloom::vbs {

namespace {

// Objects whose last reference went while another object was being
// destroyed; they are destroyed one after the other by the outermost
// Release.
struct DestructionQueue {
    bool running = false;
    std::vector<RefCounted*> pending;
};

DestructionQueue& Queue() {
    thread_local DestructionQueue queue;
    return queue;
}

} // namespace

void RefCounted::Release() noexcept {
    if (--references_ != 0) return;
    DestructionQueue& queue = Queue();
    if (queue.running) {
        queue.pending.push_back(this);
        return;
    }
    queue.running = true;
    Destroy();
    while (!queue.pending.empty()) {
        RefCounted* next = queue.pending.back();
        queue.pending.pop_back();
        next->Destroy();
    }
    queue.running = false;
}

} // namespace storyloom::vbs
