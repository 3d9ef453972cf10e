/*
 * Builds and resizes the Variant storage behind script arrays, and turns size limits and
 * allocation failure into script errors. Create and Resize both pass through CheckedElementCount,
 * which caps the element total at 2^24 and rejects bad bounds, before the flat element vector is
 * sized to that total. FlatIndex maps subscripts to a position with the first dimension varying
 * fastest, which is why Resize may change only the last dimension.
 */
#include "platform/vbscript/array_data.h"

#include "platform/vbscript/script_error.h"

#include <new>

namespace storyloom::vbs {

namespace {

// Larger arrays fail with "Out of memory" rather than taking the machine.
constexpr size_t kMaxElements = size_t(1) << 24;

} // namespace

size_t ArrayData::CheckedElementCount(const std::vector<ArrayBound>& bounds) {
    if (bounds.empty() || static_cast<int>(bounds.size()) > kMaxArrayDimensions)
        ThrowError(ScriptError::SubscriptOutOfRange);
    size_t total = 1;
    for (const ArrayBound& b : bounds) {
        if (b.count < 0) ThrowError(ScriptError::SubscriptOutOfRange);
        // Testing against the cap divided by the count before multiplying keeps the product from
        // overflowing size_t; a zero count skips the test, which would otherwise divide by zero,
        // and makes the total 0.
        if (b.count != 0 && total > kMaxElements / static_cast<size_t>(b.count))
            ThrowError(ScriptError::OutOfMemory);
        total *= static_cast<size_t>(b.count);
    }
    if (total > kMaxElements) ThrowError(ScriptError::OutOfMemory);
    return total;
}

Ref<ArrayData> ArrayData::Create(const std::vector<ArrayBound>& bounds) {
    const size_t total = CheckedElementCount(bounds);
    Ref<ArrayData> array(new ArrayData);
    array->bounds_ = bounds;
    try {
        array->elements_.resize(total);
    } catch (const std::bad_alloc&) {
        ThrowError(ScriptError::OutOfMemory);
    }
    return array;
}

Ref<ArrayData> ArrayData::FromValues(std::vector<Variant> values) {
    Ref<ArrayData> array(new ArrayData);
    array->bounds_ = {ArrayBound{0, static_cast<int32_t>(values.size())}};
    array->elements_ = std::move(values);
    return array;
}

Ref<ArrayData> ArrayData::Unallocated() {
    return Ref<ArrayData>(new ArrayData);
}

size_t ArrayData::FlatIndex(const int32_t* subscripts, int count) const {
    if (count != Dimensions()) ThrowError(ScriptError::SubscriptOutOfRange);
    size_t index = 0;
    size_t stride = 1;
    for (int d = 0; d < count; ++d) {
        const ArrayBound& b = bounds_[d];
        // Widening to int64 keeps the subscript minus the lower bound from overflowing int32.
        // Bounds (0, count 3) and (0, count 4) with subscripts (2, 1) give 2*1 + 1*3 = 5.
        const int64_t offset = int64_t(subscripts[d]) - b.lower;
        if (offset < 0 || offset >= b.count) ThrowError(ScriptError::SubscriptOutOfRange);
        index += static_cast<size_t>(offset) * stride;
        stride *= static_cast<size_t>(b.count);
    }
    return index;
}

void ArrayData::Resize(const std::vector<ArrayBound>& bounds) {
    if (bounds.size() != bounds_.size()) ThrowError(ScriptError::SubscriptOutOfRange);
    // Every dimension but the last must keep both its lower bound and its count.
    for (size_t d = 0; d + 1 < bounds.size(); ++d)
        if (bounds[d].lower != bounds_[d].lower || bounds[d].count != bounds_[d].count)
            ThrowError(ScriptError::SubscriptOutOfRange);
    if (bounds.back().lower != bounds_.back().lower) ThrowError(ScriptError::SubscriptOutOfRange);
    const size_t total = CheckedElementCount(bounds);
    try {
        elements_.resize(total);
    } catch (const std::bad_alloc&) {
        ThrowError(ScriptError::OutOfMemory);
    }
    // The bounds are replaced only after the resize succeeds, so a failed resize leaves the old
    // bounds matching the old elements.
    bounds_ = bounds;
}

void ArrayData::ClearElements() {
    for (Variant& v : elements_) v.Clear();
}

Ref<ArrayData> ArrayData::Clone() const {
    // The copy starts with no locks, whatever the locks on this array.
    Ref<ArrayData> copy(new ArrayData);
    copy->bounds_ = bounds_;
    copy->elements_ = elements_;
    return copy;
}

} // namespace storyloom::vbs
