// CBool ... CStr: the conversions of conversions.h as script functions.

#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/conversions.h"

namespace storyloom::vbs {

namespace {

// One instance for each target type. Registration with exactly one argument lets it read args[0]
// without a check, and ConvertTo raises the conversion errors.
template <VarType type>
Variant Convert(Context&, Args args) {
    return ConvertTo(args[0], type);
}

} // namespace

// Each function takes exactly one argument, so a call such as CInt("&HFFFF") goes straight to
// ConvertTo with Integer.
void AddConversionFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("CBool"), 1, 1, Convert<VarType::Boolean>);
    table.AddFunction(QStringLiteral("CByte"), 1, 1, Convert<VarType::Byte>);
    table.AddFunction(QStringLiteral("CCur"), 1, 1, Convert<VarType::Currency>);
    table.AddFunction(QStringLiteral("CDate"), 1, 1, Convert<VarType::Date>);
    table.AddFunction(QStringLiteral("CDbl"), 1, 1, Convert<VarType::Double>);
    table.AddFunction(QStringLiteral("CInt"), 1, 1, Convert<VarType::Integer>);
    table.AddFunction(QStringLiteral("CLng"), 1, 1, Convert<VarType::Long>);
    table.AddFunction(QStringLiteral("CSng"), 1, 1, Convert<VarType::Single>);
    table.AddFunction(QStringLiteral("CStr"), 1, 1, Convert<VarType::String>);
}

} // namespace storyloom::vbs
