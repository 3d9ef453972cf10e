// The functions that inspect a value: IsArray ... IsObject, TypeName and
// VarType.

#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/date_time.h"
#include "platform/vbscript/script_error.h"

namespace storyloom::vbs {

namespace {

// The default value of an object, or nothing when it has none (or reading
// it fails): the inspections never raise errors of their own.
std::optional<Variant> DefaultValueOf(const Variant& v) {
    if (!v.IsObject() || v.IsNothing()) return std::nullopt;
    try {
        Variant holder;
        return ValueOf(v, holder);
    } catch (const ScriptError&) {
        return std::nullopt;
    }
}

Variant IsArray(Context&, Args args) { return Variant::Boolean(args[0].IsArray()); }
Variant IsEmpty(Context&, Args args) { return Variant::Boolean(args[0].IsEmpty()); }
Variant IsNull(Context&, Args args) { return Variant::Boolean(args[0].IsNull()); }
Variant IsObject(Context&, Args args) { return Variant::Boolean(args[0].IsObject()); }

bool IsDateValue(const Variant& v) {
    if (v.Type() == VarType::Date) return true;
    if (!v.IsString()) return false;
    const auto date = ParseDate(v.AsString(), LocaleInfo::Current());
    return date && IsValidDate(*date);
}

Variant IsDate(Context&, Args args) {
    const auto value = DefaultValueOf(args[0]);
    return Variant::Boolean(IsDateValue(value ? *value : args[0]));
}

// Numbers, Booleans and Empty are numeric, dates are not, text is when it
// reads as a number.
bool IsNumericValue(const Variant& v) {
    if (v.IsString()) return IsNumericText(v.AsString());
    return v.IsEmpty() || (v.IsNumber() && v.Type() != VarType::Date);
}

Variant IsNumeric(Context&, Args args) {
    const auto value = DefaultValueOf(args[0]);
    return Variant::Boolean(IsNumericValue(value ? *value : args[0]));
}

Variant TypeNameFunction(Context&, Args args) {
    return Variant(TypeName(args[0]));
}

// An object with a default property reports the type of its value.
Variant VarTypeFunction(Context&, Args args) {
    const auto value = DefaultValueOf(args[0]);
    return Variant::Integer(static_cast<int16_t>(VarTypeCode(value && !value->IsObject() ? *value : args[0])));
}

} // namespace

void AddTypeFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("IsArray"), 1, 1, IsArray);
    table.AddFunction(QStringLiteral("IsDate"), 1, 1, IsDate);
    table.AddFunction(QStringLiteral("IsEmpty"), 1, 1, IsEmpty);
    table.AddFunction(QStringLiteral("IsNull"), 1, 1, IsNull);
    table.AddFunction(QStringLiteral("IsNumeric"), 1, 1, IsNumeric);
    table.AddFunction(QStringLiteral("IsObject"), 1, 1, IsObject);
    table.AddFunction(QStringLiteral("TypeName"), 1, 1, TypeNameFunction);
    table.AddFunction(QStringLiteral("VarType"), 1, 1, VarTypeFunction);
}

} // namespace storyloom::vbs
