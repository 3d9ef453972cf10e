/*
 * Implements the lifetime of a script value. The payload sits in a union selected by type_, so
 * constructors, assignments and Clear run the matching placement-new, destructor or
 * reference-count step by hand. Objects and arrays each hold one counted reference, and Ref
 * rvalues hand theirs over through Detach without a new count. CopyFrom and MoveFrom both need a
 * target with no live payload, which the constructors, the assignment operators and Swap arrange
 * before calling them.
 */
#include "platform/vbscript/variant.h"

#include "platform/vbscript/array_data.h"
#include "platform/vbscript/object.h"

namespace storyloom::vbs {

Variant::Variant(const Ref<Object>& object) : type_(VarType::Object), object_(object.Get()) {
    // A null Ref makes Nothing, an Object variant with no pointer, so a count is taken only when
    // there is an object.
    if (object_) object_->AddRef();
}

Variant::Variant(Ref<Object>&& object) noexcept : type_(VarType::Object) {
    object_ = object.Detach();
}

Variant::Variant(const Ref<ArrayData>& array) : type_(VarType::Array), array_(array.Get()) {
    array_->AddRef();
}

Variant::Variant(Ref<ArrayData>&& array) noexcept : type_(VarType::Array) {
    array_ = array.Detach();
}

Variant::Variant(const Variant& other) : type_(VarType::Empty) {
    CopyFrom(other);
}

Variant::Variant(Variant&& other) noexcept : type_(VarType::Empty) {
    MoveFrom(other);
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        // Copy first, then swap: if the copy throws, for instance while cloning a locked array,
        // this keeps its old value.
        Variant copy(other);
        Swap(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        // Moving the current value into old leaves this Empty for MoveFrom. The old payload is
        // released when old goes out of scope, after the new value is in place.
        Variant old(std::move(*this));
        MoveFrom(other);
    }
    return *this;
}

Variant Variant::Boolean(bool value) {
    Variant v(VarType::Boolean);
    v.boolean_ = value;
    return v;
}

Variant Variant::Byte(uint8_t value) {
    Variant v(VarType::Byte);
    v.byte_ = value;
    return v;
}

Variant Variant::Integer(int16_t value) {
    Variant v(VarType::Integer);
    v.integer_ = value;
    return v;
}

Variant Variant::Long(int32_t value) {
    Variant v(VarType::Long);
    v.long_ = value;
    return v;
}

Variant Variant::Single(float value) {
    Variant v(VarType::Single);
    v.single_ = value;
    return v;
}

Variant Variant::Double(double value) {
    Variant v(VarType::Double);
    v.double_ = value;
    return v;
}

Variant Variant::Currency(int64_t scaledValue) {
    Variant v(VarType::Currency);
    v.currency_ = scaledValue;
    return v;
}

Variant Variant::Date(double oleDate) {
    Variant v(VarType::Date);
    v.double_ = oleDate;
    return v;
}

Variant Variant::Nothing() {
    return Variant(Ref<Object>());
}

Variant Variant::Error(int32_t code) {
    Variant v(VarType::Error);
    v.long_ = code;
    return v;
}

bool Variant::IsNumber() const noexcept {
    switch (type_) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date: return true;
    default: return false;
    }
}

Ref<Object> Variant::ObjectRef() const {
    return type_ == VarType::Object ? Ref<Object>(object_) : Ref<Object>();
}

Ref<ArrayData> Variant::ArrayRef() const {
    return type_ == VarType::Array ? Ref<ArrayData>(array_) : Ref<ArrayData>();
}

ArrayData& Variant::MutableArray() {
    // A shared array is cloned and this variant's reference to the old one is dropped, so writes
    // never reach the other holders. Detach leaves the clone's single reference with array_.
    if (array_->IsShared()) {
        ArrayData* copy = array_->Clone().Detach();
        array_->Release();
        array_ = copy;
    }
    return *array_;
}

void Variant::Clear() noexcept {
    switch (type_) {
    // The string is a union member, so its destructor must be called explicitly.
    case VarType::String: string_.~QString(); break;
    case VarType::Object:
        if (object_) object_->Release();
        break;
    case VarType::Array: array_->Release(); break;
    default: break;
    }
    type_ = VarType::Empty;
}

void Variant::Swap(Variant& other) noexcept {
    // Each MoveFrom target is Empty when it runs: other after the first move, this after the
    // second.
    Variant temporary(std::move(other));
    other.MoveFrom(*this);
    MoveFrom(temporary);
}

void Variant::CopyFrom(const Variant& other) {
    switch (other.type_) {
    case VarType::String: new (&string_) QString(other.string_); break;
    case VarType::Object:
        object_ = other.object_;
        if (object_) object_->AddRef();
        break;
    case VarType::Array:
        // A locked array has a reference to one of its elements out; the
        // copy must not share storage with it.
        array_ = other.array_->IsLocked() ? other.array_->Clone().Detach() : other.array_;
        // A clone taken through Detach already carries its own reference, so only a shared array
        // needs a new one.
        if (array_ == other.array_) array_->AddRef();
        break;
    // The 64-bit member spans every numeric payload, so copying it copies whichever one is set.
    default: currency_ = other.currency_; break;
    }
    type_ = other.type_;
}

// Leaves `other` Empty; `this` must be Empty (or trivially destructible).
void Variant::MoveFrom(Variant& other) noexcept {
    switch (other.type_) {
    case VarType::String:
        new (&string_) QString(std::move(other.string_));
        // The moved-from string is destroyed here, because other's type_ is about to become Empty
        // and its destructor would then skip it.
        other.string_.~QString();
        break;
    case VarType::Object: object_ = other.object_; break;
    case VarType::Array: array_ = other.array_; break;
    default: currency_ = other.currency_; break;
    }
    type_ = other.type_;
    other.type_ = VarType::Empty;
}

} // namespace storyloom::vbs
