#pragma once

#include "platform/vbscript/object.h"

#include <vector>

namespace storyloom::vbs {

// Walks a copy of a collection's elements taken when For Each starts, so
// that the loop body may change the collection without harm.
class SnapshotEnumerator : public Enumerator {
public:
    explicit SnapshotEnumerator(std::vector<Variant> items) : items_(std::move(items)) {}
    bool Next(Variant& out) override {
        if (next_ >= items_.size()) return false;
        out = items_[next_++];
        return true;
    }

private:
    std::vector<Variant> items_;
    size_t next_ = 0;
};

} // namespace storyloom::vbs
