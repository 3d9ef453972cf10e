#pragma once

#include "platform/vbscript/array_data.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/context.h"
#include "platform/vbscript/extension_store.h"
#include "variant_test_helpers.h"

#include <vector>

namespace storyloom::vbs::testing {

// Calls the built-in functions of the standard table the way the engine
// does: by name, the argument count checked first (450), errors caught.
class BuiltinCaller {
public:
    Outcome Call(const QString& name, std::vector<Variant> args = {}) {
        const BuiltinInfo* info = BuiltinTable::Standard().FindFunction(name);
        if (!info) {
            ADD_FAILURE() << "no built-in function " << name.toStdString();
            return Err(-1);
        }
        const int count = static_cast<int>(args.size());
        if (count < info->minArgs || (info->maxArgs != kAnyArgumentCount && count > info->maxArgs))
            return Err(ScriptError::WrongArgumentCount);
        std::vector<Variant*> pointers;
        for (Variant& v : args) pointers.push_back(&v);
        return Attempt([&] { return info->function(context_, Args(pointers.data(), count)); });
    }

    // The value of a call that must succeed.
    Variant Value(const QString& name, std::vector<Variant> args = {}) {
        const Outcome o = Call(name, std::move(args));
        EXPECT_EQ(o.error, 0) << name.toStdString() << " failed";
        return o.value;
    }

    Context& context() { return context_; }

private:
    ExtensionStore store_;
    Context context_{store_};
};

struct CallCase {
    const char* function;
    std::vector<Variant> args;
    Outcome expected;
};

// Runs a table of calls, each on the same caller.
inline void CheckCalls(BuiltinCaller& caller, const std::vector<CallCase>& cases) {
    for (const CallCase& c : cases) {
        std::string arguments;
        for (const Variant& a : c.args) arguments += (arguments.empty() ? "" : ", ") + Describe(a);
        EXPECT_TRUE(Matches(caller.Call(QString::fromLatin1(c.function), c.args), c.expected))
            << c.function << "(" << arguments << ")";
    }
}

inline void CheckCalls(const std::vector<CallCase>& cases) {
    BuiltinCaller caller;
    CheckCalls(caller, cases);
}

// Uses a member of an object the way a script does: Get (x = o.Name(args)),
// Call, or Let/Set with `value` (o.Name(args) = value); kDefaultMember
// when `name` is empty.
inline Outcome UseMember(const Variant& object, const QString& name, std::vector<Variant> args = {},
                         Access access = Access::Get, const Variant* value = nullptr) {
    return Attempt([&] {
        if (!object.IsObject() || object.IsNothing()) throw ScriptError(ScriptError::ObjectRequired);
        Object& o = *object.AsObject();
        const MemberId id = name.isEmpty() ? kDefaultMember : o.FindMember(name);
        if (id == kNoMember) throw ScriptError(ScriptError::ObjectDoesNotSupportMember);
        std::vector<Variant*> pointers;
        for (Variant& v : args) pointers.push_back(&v);
        return o.Invoke(id, access, Args(pointers.data(), static_cast<int>(pointers.size())), value);
    });
}

inline Variant MemberValue(const Variant& object, const QString& name, std::vector<Variant> args = {}) {
    const Outcome o = UseMember(object, name, std::move(args));
    EXPECT_EQ(o.error, 0) << "reading " << name.toStdString() << " failed";
    return o.value;
}

inline Outcome AssignMember(const Variant& object, const QString& name, const Variant& value,
                            std::vector<Variant> args = {}) {
    return UseMember(object, name, std::move(args), value.IsObject() ? Access::Set : Access::Let, &value);
}

// What For Each walks.
inline std::vector<Variant> EnumerateAll(const Variant& object) {
    std::vector<Variant> items;
    auto e = object.AsObject()->Enumerate();
    for (Variant v; e->Next(v);) items.push_back(v);
    return items;
}

// The elements of a one-dimensional array as text, for comparisons.
inline QStringList ElementsOf(const Variant& array) {
    QStringList texts;
    if (!array.IsArray()) {
        ADD_FAILURE() << "not an array: " << Describe(array);
        return texts;
    }
    for (const Variant& v : array.AsArray()->Elements()) texts.append(QString::fromStdString(Describe(v)));
    return texts;
}

} // namespace storyloom::vbs::testing
