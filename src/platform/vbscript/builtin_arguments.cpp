/*
 * Helpers the built-in function families use to read their arguments: text or Null, counts, the
 * compare flag, optional Longs and Booleans, and a builder for string arrays. Bad values raise
 * script errors through ThrowError instead of returning codes.
 */
#include "platform/vbscript/builtin_arguments.h"

#include "platform/vbscript/array_data.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"

namespace storyloom::vbs {

void ThrowInvalidArgument() {
    ThrowError(ScriptError::InvalidProcedureCall);
}

std::optional<QString> TextOrNull(const Variant& v) {
    Variant holder;
    // The Null test runs on what ValueOf puts out, so for an object it sees the default value
    // rather than the object.
    const Variant& value = ValueOf(v, holder);
    if (value.IsNull()) return std::nullopt;
    return ToString(value);
}

bool IsNullValue(const Variant& v) {
    Variant holder;
    return ValueOf(v, holder).IsNull();
}

int32_t CountArgument(const Variant& v, int32_t minimum) {
    const int32_t n = ToLong(v);
    if (n < minimum) ThrowInvalidArgument();
    return n;
}

bool IsTextCompare(const Args& args, int i) {
    if (args.IsMissing(i)) return false;
    // Only 0 and 1 are accepted; 2 raises Invalid procedure call, and since that call does not
    // return, nothing follows the switch.
    switch (ToLong(args[i])) {
    case 0: return false;
    case 1: return true;
    default: ThrowInvalidArgument();
    }
}

int32_t LongOr(const Args& args, int i, int32_t fallback) {
    // The missing test comes first, so a left-out argument is never converted.
    return args.IsMissing(i) ? fallback : ToLong(args[i]);
}

bool BooleanOr(const Args& args, int i, bool fallback) {
    return args.IsMissing(i) ? fallback : ToBoolean(args[i]);
}

bool IsHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// FromValues gives lower bound 0, so an empty list yields an array whose UBound is -1.
Variant StringArray(const QStringList& items) {
    std::vector<Variant> values;
    values.reserve(items.size());
    for (const QString& item : items) values.emplace_back(item);
    return Variant(ArrayData::FromValues(std::move(values)));
}

} // namespace storyloom::vbs
