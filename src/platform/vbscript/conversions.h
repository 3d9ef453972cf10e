#pragma once

#include "platform/vbscript/locale_info.h"
#include "platform/vbscript/variant.h"

#include <QString>
#include <optional>

namespace storyloom::vbs {

// Conversions between subtypes, with the errors scripts get: Type mismatch
// (13) for text that is not a number or a value of the wrong kind, Overflow
// (6) for a number out of the target's range, Invalid use of Null (94) for
// Null. Objects are replaced by the value of their default member first.
// Numbers and dates are read and written in the current locale.

// `v` itself, or, when it is an object, its default value stored in
// `holder` (Object variable not set for Nothing).
const Variant& ValueOf(const Variant& v, Variant& holder);

bool ToBoolean(const Variant& v);
uint8_t ToByte(const Variant& v);
int16_t ToInteger(const Variant& v);
int32_t ToLong(const Variant& v);
float ToSingle(const Variant& v);
double ToDouble(const Variant& v);
int64_t ToCurrency(const Variant& v); // in ten-thousandths
double ToDate(const Variant& v);
QString ToString(const Variant& v);

// The conversion functions CBool ... CStr: `v` converted to subtype `type`
// (Boolean, Byte, Integer, Long, Single, Double, Currency, Date, String).
Variant ConvertTo(const Variant& v, VarType type);

// Text read as a number the way conversions read it: blanks around, a sign
// or parentheses, the locale's group and decimal separators, an exponent
// (E or D), a currency symbol, or &H / &O for hexadecimal and octal.
struct ParsedNumber {
    double value = 0;    // the number (hexadecimal and octal as below)
    bool radix = false;  // written in hexadecimal or octal
    uint64_t bits = 0;   // the digits' value when `radix`
    bool overflow = false;
};
std::optional<ParsedNumber> ParseNumber(const QString& text, const LocaleInfo& locale);
// True when `text` reads as a number (what IsNumeric asks of a string).
bool IsNumericText(const QString& text);

// Rounds to the nearest integer, halves to the even one (2.5 -> 2).
double RoundHalfEven(double value);

// The texts CStr gives: up to 15 significant digits for a Double, 7 for a
// Single, scientific notation beyond, the locale's decimal separator.
QString FormatDouble(double value, const LocaleInfo& locale);
QString FormatSingle(float value, const LocaleInfo& locale);
QString FormatCurrencyValue(int64_t scaledValue, const LocaleInfo& locale);

// What TypeName reports ("Integer", "Variant()", a class name, "Nothing").
QString TypeName(const Variant& v);
// What VarType reports (arrays: 8192 + 12).
int VarTypeCode(const Variant& v);

} // namespace storyloom::vbs
