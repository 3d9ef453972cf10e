#pragma once

#include "platform/vbscript/ref_counted.h"
#include "platform/vbscript/variant.h"

#include <QString>
#include <memory>

namespace storyloom::vbs {

// The arguments of a call. Each one is a Variant the callee may read and,
// for an argument passed by reference, write: an argument that is a plain
// variable or array element of the caller points at it; any other argument
// points at a temporary of the caller.
class Args {
public:
    Args() = default;
    Args(Variant* const* items, int count) : items_(items), count_(count) {}

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Variant& operator[](int i) const { return *items_[i]; }
    // True when argument i was not given: beyond the end, or left out
    // between commas ("MsgBox text, , title").
    bool IsMissing(int i) const { return i >= count_ || items_[i]->IsMissing(); }
    // Argument i, or `fallback` when it is missing.
    const Variant& Or(int i, const Variant& fallback) const { return IsMissing(i) ? fallback : *items_[i]; }

private:
    Variant* const* items_ = nullptr;
    int count_ = 0;
};

// Identifies a member of an object; what FindMember returns and Invoke takes.
using MemberId = int32_t;
inline constexpr MemberId kDefaultMember = 0; // the object's default property or method
inline constexpr MemberId kNoMember = -1;

// What a script does with a member:
//   Get  - reads it as a value: "x = obj.Name", "x = obj.Count(1)"
//   Call - calls it as a statement, the result unused: "obj.Show 1"
//   Let  - assigns a value: "obj.Name = x"
//   Set  - assigns an object reference: "Set obj.Picture = p"
enum class Access : uint8_t { Get, Call, Let, Set };

// Walks the elements of a collection for For Each.
class Enumerator {
public:
    virtual ~Enumerator() = default;
    // The next element into `out`; false at the end.
    virtual bool Next(Variant& out) = 0;
};

// Anything a script holds as an object: instances of script classes,
// built-in objects (Err, Dictionary, RegExp, ...) and the host's objects.
// Members are found by name once and then called by id, so that a call
// site can remember the id. Errors are reported by throwing ScriptError.
class Object : public RefCounted {
public:
    // What TypeName reports: the class name ("Dictionary", "Hotspot").
    virtual QString TypeName() const = 0;

    // The id of the member named `name` (compared without regard to case),
    // or kNoMember.
    virtual MemberId FindMember(const QString& name) = 0;

    // Uses a member. `args` are the arguments of a call or the indexes of a
    // property ("obj.Item(3) = x"); `value` is the value assigned by Let and
    // Set and null otherwise. Returns the member's value for Get (and may
    // return it for Call). An object without a default member throws 438
    // for kDefaultMember; a wrong number of arguments throws 450.
    virtual Variant Invoke(MemberId member, Access access, Args args, const Variant* value) = 0;

    // The elements for For Each; the default throws 451 "Object not a
    // collection".
    virtual std::unique_ptr<Enumerator> Enumerate();

    // Objects that return the same non-null key give every name the same
    // id, so a call site may keep the id it found for any of them. nullptr
    // (the default) means ids are valid for this one object only.
    virtual const void* MemberTableKey() const { return nullptr; }

    // Conveniences over Invoke.
    Variant Get(const QString& name, Args args = {});
    Variant DefaultValue();
};

} // namespace storyloom::vbs
