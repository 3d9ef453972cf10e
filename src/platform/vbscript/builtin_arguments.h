#pragma once

#include "platform/vbscript/object.h"
#include "platform/vbscript/variant.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace storyloom::vbs {

// Small pieces shared by the families of built-in functions: the way they
// read their arguments and report bad ones.

// Invalid procedure call or argument (5): an argument of the right type
// with a value the function cannot use.
[[noreturn]] void ThrowInvalidArgument();

// The argument's text (CStr), or nothing when it is Null; objects give
// their default value. Most string functions return Null for Null.
std::optional<QString> TextOrNull(const Variant& v);

// True when the value, or an object's default value, is Null.
bool IsNullValue(const Variant& v);

// A count or position argument: a Long (Invalid use of Null for Null),
// at least `minimum` or Invalid procedure call.
int32_t CountArgument(const Variant& v, int32_t minimum);

// The optional compare argument of InStr, Split, StrComp, ...: missing or
// vbBinaryCompare (0) compares character codes, vbTextCompare (1) ignores
// letter case; anything else is an invalid argument.
bool IsTextCompare(const Args& args, int i);

// An optional argument read as a Long, `fallback` when it is missing.
int32_t LongOr(const Args& args, int i, int32_t fallback);
// An optional argument read as a Boolean, `fallback` when it is missing.
bool BooleanOr(const Args& args, int i, bool fallback);

// 0-9, a-f or A-F.
bool IsHexDigit(QChar c);

// A zero-based one-dimensional array of strings (Split, Filter, Keys).
Variant StringArray(const QStringList& items);

} // namespace storyloom::vbs
