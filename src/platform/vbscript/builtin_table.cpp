/*
 * Keeps the names the language predefines in four hashes keyed by the lower-cased name, and every
 * lookup lowers its argument the same way, so "CSTR" and "CStr" find the same entry. Adding a name
 * again replaces the earlier entry.
 */
#include "platform/vbscript/builtin_table.h"

namespace storyloom::vbs {

void BuiltinTable::AddFunction(const QString& name, int minArgs, int maxArgs, BuiltinFunction function) {
    functions_.insert(name.toLower(), BuiltinInfo{name, minArgs, maxArgs, function});
}

void BuiltinTable::AddConstant(const QString& name, const Variant& value) {
    constants_.insert(name.toLower(), value);
}

void BuiltinTable::AddClass(const QString& name, ObjectFactory factory) {
    classes_.insert(name.toLower(), factory);
}

void BuiltinTable::AddProgId(const QString& progId, ObjectFactory factory) {
    progIds_.insert(progId.toLower(), factory);
}

const BuiltinInfo* BuiltinTable::FindFunction(const QString& name) const {
    const auto it = functions_.constFind(name.toLower());
    // The pointer points into the hash and stays valid only while the table is unchanged; the
    // Standard table is const.
    return it == functions_.cend() ? nullptr : &it.value();
}

const Variant* BuiltinTable::FindConstant(const QString& name) const {
    const auto it = constants_.constFind(name.toLower());
    return it == constants_.cend() ? nullptr : &it.value();
}

ObjectFactory BuiltinTable::FindClass(const QString& name) const {
    return classes_.value(name.toLower(), nullptr);
}

ObjectFactory BuiltinTable::FindProgId(const QString& progId) const {
    // Only program identifiers are also trimmed, so " Scripting.Dictionary " still matches.
    return progIds_.value(progId.trimmed().toLower(), nullptr);
}

const BuiltinTable& BuiltinTable::Standard() {
    // A local static is built once, even when first calls race, and is then handed out as the same
    // const table.
    static const BuiltinTable table = [] {
        BuiltinTable t;
        AddStandardLibrary(t);
        return t;
    }();
    return table;
}

} // namespace storyloom::vbs
