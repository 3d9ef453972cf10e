#pragma once

#include "platform/vbscript/ref_counted.h"
#include "platform/vbscript/variant.h"

#include <vector>

namespace storyloom::vbs {

// The most dimensions an array may have.
inline constexpr int kMaxArrayDimensions = 60;

struct ArrayBound {
    int32_t lower = 0;
    int32_t count = 0; // elements along this dimension; 0 for "ReDim a(-1)"
    int32_t Upper() const { return lower + count - 1; }
};

// The storage of an array of Variants. Elements are laid out with the first
// subscript varying fastest, so that ReDim Preserve, which may change only
// the last dimension, keeps every element at its place.
class ArrayData : public RefCounted {
public:
    // An array of Empty elements; Out of memory when too large, Subscript
    // out of range for a negative count, more dimensions than allowed
    // likewise.
    static Ref<ArrayData> Create(const std::vector<ArrayBound>& bounds);
    // A one-dimensional array holding `values`, lower bound 0.
    static Ref<ArrayData> FromValues(std::vector<Variant> values);
    // A dynamic array not sized yet ("Dim a()", or after Erase): no
    // dimensions, so that every subscript and UBound are out of range.
    static Ref<ArrayData> Unallocated();

    int Dimensions() const { return static_cast<int>(bounds_.size()); }
    // Bounds of dimension `dimension` (0-based).
    const ArrayBound& Bound(int dimension) const { return bounds_[dimension]; }
    const std::vector<ArrayBound>& Bounds() const { return bounds_; }
    size_t Size() const { return elements_.size(); }

    // The position in Elements() of the element with these subscripts;
    // Subscript out of range when the count or any subscript is wrong.
    size_t FlatIndex(const int32_t* subscripts, int count) const;
    Variant& At(size_t flatIndex) { return elements_[flatIndex]; }
    const Variant& At(size_t flatIndex) const { return elements_[flatIndex]; }
    std::vector<Variant>& Elements() { return elements_; }
    const std::vector<Variant>& Elements() const { return elements_; }

    // ReDim Preserve: new bounds that differ from the old ones only in the
    // upper bound of the last dimension (Subscript out of range otherwise).
    void Resize(const std::vector<ArrayBound>& bounds);
    // Erase of a fixed-size array: every element back to Empty.
    void ClearElements();

    Ref<ArrayData> Clone() const;

    // An array is locked while one of its elements is passed by reference
    // or a For Each walks it: it may then be neither resized nor erased
    // ("This array is fixed or temporarily locked"), and copies of it are
    // real copies rather than shared.
    void Lock() { ++locks_; }
    void Unlock() { --locks_; }
    bool IsLocked() const { return locks_ > 0; }
    // True when a write must first unshare the storage: someone other
    // than its one owner and the lockers holds a reference.
    bool IsShared() const { return ReferenceCount() > 1u + static_cast<uint32_t>(locks_); }

private:
    ArrayData() = default;
    static size_t CheckedElementCount(const std::vector<ArrayBound>& bounds);

    std::vector<ArrayBound> bounds_;
    std::vector<Variant> elements_;
    int locks_ = 0;
};

} // namespace storyloom::vbs
