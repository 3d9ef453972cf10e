#pragma once

#include "platform/vbscript/object.h"
#include "platform/vbscript/variant.h"

#include <QHash>
#include <QString>

namespace storyloom::vbs {

class Context;

// A built-in function: takes its arguments (between the registered minimum
// and maximum; missing optional ones are absent or IsMissing) and returns
// its value (Empty for a Sub-like function). Errors are thrown as
// ScriptError.
using BuiltinFunction = Variant (*)(Context& context, Args args);
// Creates the object for "New Name" of a built-in class (RegExp).
using ObjectFactory = Ref<Object> (*)(Context& context);

inline constexpr int kAnyArgumentCount = -1; // maxArgs of Array(...)

struct BuiltinInfo {
    QString name;
    int minArgs = 0;
    int maxArgs = 0;
    BuiltinFunction function = nullptr;
};

// The names the language provides before any script runs: functions,
// constants and classes. Names are compared without regard to case.
// Scripts may declare their own procedures and variables of the same names,
// which then hide the built-in ones.
class BuiltinTable {
public:
    void AddFunction(const QString& name, int minArgs, int maxArgs, BuiltinFunction function);
    void AddConstant(const QString& name, const Variant& value);
    void AddClass(const QString& name, ObjectFactory factory);
    // An object CreateObject makes for a program identifier
    // ("Scripting.Dictionary").
    void AddProgId(const QString& progId, ObjectFactory factory);

    const BuiltinInfo* FindFunction(const QString& name) const;
    const Variant* FindConstant(const QString& name) const;
    ObjectFactory FindClass(const QString& name) const;
    ObjectFactory FindProgId(const QString& progId) const;

    // The table every engine uses, filled once by AddStandardLibrary.
    static const BuiltinTable& Standard();

private:
    QHash<QString, BuiltinInfo> functions_;
    QHash<QString, Variant> constants_;
    QHash<QString, ObjectFactory> classes_;
    QHash<QString, ObjectFactory> progIds_;
};

// Fills `table` with the language's library: each family of functions adds
// itself here (standard_library.cpp).
void AddStandardLibrary(BuiltinTable& table);

} // namespace storyloom::vbs
