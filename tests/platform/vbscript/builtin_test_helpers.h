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
