/*
 * Converts script values between subtypes and text. Each To... function first passes its input
 * through ValueOf, which replaces objects by their default values. Numeric targets then go through
 * NumberOf, which parses text with ParseNumber under the current locale, and the integer targets
 * round half to even and check their range. Failures are thrown as script errors: Type mismatch
 * for values that cannot convert, Overflow for results out of range, and Invalid use of Null for
 * Null. The Format functions turn numbers back into text with the locale's decimal separator.
 */
#include "platform/vbscript/conversions.h"

#include "platform/vbscript/date_time.h"
#include "platform/vbscript/object.h"
#include "platform/vbscript/script_error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace storyloom::vbs {

namespace {

// An object's default value may itself be an object; a few levels are
// followed, a cycle is not.
constexpr int kMaxDefaultValueDepth = 8;

[[noreturn]] void Mismatch() {
    ThrowError(ScriptError::TypeMismatch);
}

[[noreturn]] void Overflowed() {
    ThrowError(ScriptError::Overflow);
}

// The number in `v` as a double, for the integer conversions (which round)
// and the floating ones. Strings are parsed; `hexBits` receives the digits
// of &H/&O text so that "&HFFFF" can be read as a 16-bit pattern.
double NumberOf(const Variant& input, std::optional<uint64_t>* hexBits = nullptr) {
    // holder owns the default value when the input is an object, so v stays valid for the rest of
    // the function.
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    switch (v.Type()) {
    // Empty counts as 0, and below that True counts as -1.
    case VarType::Empty: return 0;
    // Null cannot become a number.
    case VarType::Null: ThrowError(ScriptError::InvalidUseOfNull);
    case VarType::Boolean: return v.AsBoolean() ? -1 : 0;
    case VarType::Byte: return v.AsByte();
    case VarType::Integer: return v.AsInteger();
    case VarType::Long: return v.AsLong();
    case VarType::Single: return v.AsSingle();
    case VarType::Double: return v.AsDouble();
    // Currency is stored scaled by kCurrencyScale, so it is divided back down.
    case VarType::Currency: return static_cast<double>(v.AsCurrency()) / kCurrencyScale;
    case VarType::Date: return v.AsDate();
    case VarType::String: {
        const auto parsed = ParseNumber(v.AsString(), LocaleInfo::Current());
        if (!parsed) Mismatch();
        if (parsed->overflow) Overflowed();
        // Only &H/&O text reports its bits, and only when the caller asked for them.
        if (parsed->radix && hexBits) *hexBits = parsed->bits;
        return parsed->value;
    }
    // Arrays, errors and the other subtypes have no number.
    default: Mismatch();
    }
}

// Integer conversion of `v` to [low, high]; `bits`-wide hexadecimal text
// wraps ("&HFFFF" is -1 as an Integer).
int64_t ToWholeNumber(const Variant& v, int64_t low, int64_t high, int bits) {
    switch (v.Type()) { // the common cases without a round trip through double
    // An Integer or Long within the range is returned unchanged; outside it Overflow is thrown,
    // and the comma expression only gives that branch a type.
    case VarType::Integer: return v.AsInteger() >= low && v.AsInteger() <= high ? v.AsInteger() : (Overflowed(), 0);
    case VarType::Long: return v.AsLong() >= low && v.AsLong() <= high ? v.AsLong() : (Overflowed(), 0);
    case VarType::Currency: {
        const int64_t scaled = v.AsCurrency();
        int64_t whole = scaled / kCurrencyScale;
        const int64_t rest = scaled % kCurrencyScale;
        // Rounds the scaled value half to even by its remainder: 2.5 stays 2 and 3.5 becomes 4.
        // Division truncates toward zero, so -3.5 starts at -3 with a negative half remainder and
        // becomes -4.
        if (rest * 2 > kCurrencyScale || (rest * 2 == kCurrencyScale && whole % 2 != 0)) ++whole;
        if (rest * 2 < -kCurrencyScale || (rest * 2 == -kCurrencyScale && whole % 2 != 0)) --whole;
        if (whole < low || whole > high) Overflowed();
        return whole;
    }
    default: break;
    }
    std::optional<uint64_t> hexBits;
    const double d = NumberOf(v, &hexBits);
    // Hex text is reinterpreted only when its bits fit the target width; wider text falls through
    // to the ordinary rounded value.
    if (hexBits && bits < 64 && *hexBits < (uint64_t(1) << bits)) {
        const uint64_t sign = uint64_t(1) << (bits - 1);
        // The top bit of the width is the sign: with 16 bits, 0xFFFF has 0x8000 set and becomes
        // 0xFFFF - 0x10000 = -1.
        const int64_t wrapped = *hexBits & sign ? int64_t(*hexBits) - int64_t(sign << 1) : int64_t(*hexBits);
        if (wrapped >= low && wrapped <= high) return wrapped;
        if (low == 0 && wrapped < 0) Overflowed();
    }
    // Everything else is rounded half to even, so CInt(2.5) is 2 and CInt(3.5) is 4.
    const double r = RoundHalfEven(d);
    // Written as a negated test so that NaN overflows too.
    if (!(r >= static_cast<double>(low) && r <= static_cast<double>(high))) Overflowed();
    return static_cast<int64_t>(r);
}

bool ParseDigitsInto(std::string& out, const QString& text, int& i, QChar group, bool allowGroups) {
    bool any = false;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out += static_cast<char>(c.unicode());
            any = true;
        } else if (!(allowGroups && any && (c == group || (group == QChar(0x00A0) && c == QLatin1Char(' '))))) {
            break;
        }
        ++i;
    }
    return any;
}

std::optional<ParsedNumber> ParseRadix(const QString& text, int i, int end, bool negative) {
    // "&" alone or "&O" reads octal and "&H" reads hexadecimal; a prefix with nothing after it is
    // not a number.
    int base = 8;
    if (i < end && (text[i] == QLatin1Char('h') || text[i] == QLatin1Char('H'))) {
        base = 16;
        ++i;
    } else if (i < end && (text[i] == QLatin1Char('o') || text[i] == QLatin1Char('O'))) {
        ++i;
    }
    if (i >= end) return std::nullopt;
    ParsedNumber n;
    n.radix = true;
    for (; i < end; ++i) {
        // Only ASCII digits count, and hexadecimal letters are accepted in either case.
        const int digit = text[i].unicode() < 128 ? QChar::fromLatin1(char(text[i].unicode())).digitValue() : -1;
        int value = digit;
        if (base == 16 && digit < 0) {
            const char c = char(text[i].toLower().unicode());
            value = c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        }
        // A digit too big for the base, such as 8 in octal, makes the whole text not a number.
        if (value < 0 || value >= base) return std::nullopt;
        if (n.bits > (std::numeric_limits<uint64_t>::max() >> 4)) n.overflow = true;
        n.bits = n.bits * base + value;
    }
    // The value takes the smallest width its bits fit and gets its sign from that width: "&HFFFF"
    // and "&HFFFFFFFF" are both -1, while "&H10000" is 65536.
    if (n.bits <= 0xFFFF) n.value = static_cast<int16_t>(n.bits);
    else if (n.bits <= 0xFFFFFFFFu) n.value = static_cast<int32_t>(n.bits);
    else n.value = static_cast<double>(n.bits);
    // A leading minus is applied after that, so "-&H10" is -16.
    if (negative) n.value = -n.value;
    return n;
}

std::string ToChars(double value, int precision, bool isFloat) {
    char buffer[64];
    // Singles are printed from a float with 7 significant digits, so no digits beyond float
    // precision appear; Doubles use 15.
    const auto result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                                std::chars_format::general, precision)
                                : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                                precision);
    return std::string(buffer, result.ptr);
}

QString FormatFloating(double value, int precision, bool isFloat, const LocaleInfo& locale) {
    // Also catches -0, which would otherwise print with its sign.
    if (value == 0) return QStringLiteral("0");
    std::string s = ToChars(value, precision, isFloat);
    QString out;
    out.reserve(static_cast<int>(s.size()));
    for (char c : s) {
        // to_chars always writes '.' and a lower-case exponent, so 1e20 comes out as "1e+20" and
        // is shown as "1E+20".
        if (c == '.') out += locale.decimalSeparator;
        else if (c == 'e') out += QLatin1Char('E');
        else out += QLatin1Char(c);
    }
    return out;
}

} // namespace

const Variant& ValueOf(const Variant& v, Variant& holder) {
    if (v.Type() != VarType::Object) return v;
    const Variant* current = &v;
    // Each step asks the current object for its default value until a non-object turns up. An
    // unset object fails with Object variable not set, and a chain longer than
    // kMaxDefaultValueDepth fails with Type mismatch.
    for (int depth = 0; current->Type() == VarType::Object; ++depth) {
        if (!current->AsObject()) ThrowError(ScriptError::ObjectVariableNotSet);
        if (depth == kMaxDefaultValueDepth) Mismatch();
        // The next value is built before holder is overwritten, since current may point into
        // holder, where the object being asked lives.
        Variant next = current->AsObject()->DefaultValue();
        holder = std::move(next);
        current = &holder;
    }
    // The result lives in holder, so the caller's holder must outlive the returned reference.
    return holder;
}

double RoundHalfEven(double value) {
    const double r = std::round(value);
    // Exact halves go to the even neighbour: 2.5 gives 2 * round(1.25) = 2 and 3.5 gives 2 *
    // round(1.75) = 4. Other values use ordinary rounding.
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return r;
}

bool ToBoolean(const Variant& input) {
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    switch (v.Type()) {
    case VarType::Boolean: return v.AsBoolean();
    case VarType::String: {
        // "True" and "False" are read as words, in any case and with surrounding spaces. Other
        // text must be a number, with nonzero meaning True, so "abc" is a Type mismatch.
        const QString t = v.AsString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
        return NumberOf(v) != 0;
    }
    default: return NumberOf(v) != 0;
    }
}

uint8_t ToByte(const Variant& v) {
    return static_cast<uint8_t>(ToWholeNumber(v, 0, 255, 8));
}

int16_t ToInteger(const Variant& v) {
    return static_cast<int16_t>(ToWholeNumber(v, -32768, 32767, 16));
}

int32_t ToLong(const Variant& v) {
    return static_cast<int32_t>(ToWholeNumber(v, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max(), 32));
}

float ToSingle(const Variant& v) {
    const double d = NumberOf(v);
    // Finite doubles beyond the float range overflow instead of becoming infinity.
    if (std::fabs(d) > std::numeric_limits<float>::max()) Overflowed();
    return static_cast<float>(d);
}

double ToDouble(const Variant& v) {
    const double d = NumberOf(v);
    // Any number that is not finite overflows.
    if (!std::isfinite(d)) Overflowed();
    return d;
}

int64_t ToCurrency(const Variant& input) {
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    switch (v.Type()) {
    case VarType::Currency: return v.AsCurrency();
    // Whole numbers are scaled exactly, without a round trip through double.
    case VarType::Integer: return int64_t(v.AsInteger()) * kCurrencyScale;
    case VarType::Long: return int64_t(v.AsLong()) * kCurrencyScale;
    default: break;
    }
    // Other values are scaled and then rounded half to even at the last stored digit.
    const double scaled = RoundHalfEven(NumberOf(v) * kCurrencyScale);
    // The limit is the int64_t range as a double; the negated test also rejects NaN.
    if (!(std::fabs(scaled) < 9.2233720368547758e18)) Overflowed();
    return static_cast<int64_t>(scaled);
}

double ToDate(const Variant& input) {
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    double d = 0;
    if (v.Type() == VarType::String) {
        // Text is read as a date under the current locale, not as a number.
        const auto parsed = ParseDate(v.AsString(), LocaleInfo::Current());
        if (!parsed) Mismatch();
        d = *parsed;
    } else {
        d = NumberOf(v);
    }
    // Numbers and parsed dates alike must lie in the valid date range.
    if (!IsValidDate(d)) Overflowed();
    return d;
}

QString ToString(const Variant& input) {
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    const LocaleInfo& locale = LocaleInfo::Current();
    switch (v.Type()) {
    // Empty becomes the empty string.
    case VarType::Empty: return QString();
    case VarType::Null: ThrowError(ScriptError::InvalidUseOfNull);
    // Booleans become "True" or "False" whatever the locale.
    case VarType::Boolean: return v.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte: return QString::number(v.AsByte());
    case VarType::Integer: return QString::number(v.AsInteger());
    case VarType::Long: return QString::number(v.AsLong());
    case VarType::Single: return FormatSingle(v.AsSingle(), locale);
    case VarType::Double: return FormatDouble(v.AsDouble(), locale);
    case VarType::Currency: return FormatCurrencyValue(v.AsCurrency(), locale);
    case VarType::Date: return FormatDate(v.AsDate(), locale);
    case VarType::String: return v.AsString();
    default: Mismatch();
    }
}

// Only the nine types of the conversion functions are handled; any other target is a Type
// mismatch.
Variant ConvertTo(const Variant& v, VarType type) {
    switch (type) {
    case VarType::Boolean: return Variant::Boolean(ToBoolean(v));
    case VarType::Byte: return Variant::Byte(ToByte(v));
    case VarType::Integer: return Variant::Integer(ToInteger(v));
    case VarType::Long: return Variant::Long(ToLong(v));
    case VarType::Single: return Variant::Single(ToSingle(v));
    case VarType::Double: return Variant::Double(ToDouble(v));
    case VarType::Currency: return Variant::Currency(ToCurrency(v));
    case VarType::Date: return Variant::Date(ToDate(v));
    case VarType::String: return Variant(ToString(v));
    default: Mismatch();
    }
}

std::optional<ParsedNumber> ParseNumber(const QString& text, const LocaleInfo& locale) {
    int i = 0;
    int end = text.size();
    while (i < end && text[i].isSpace()) ++i;
    while (end > i && text[end - 1].isSpace()) --end;
    // Empty or blank text is not a number.
    if (i >= end) return std::nullopt;

    bool negative = false;
    bool parenthesised = false;
    bool signSeen = false;
    // Skips the locale's currency symbol when it appears at `at`; an empty symbol is never
    // matched.
    auto skipSymbol = [&](int& at) {
        if (!locale.currencySymbol.isEmpty() && text.mid(at, locale.currencySymbol.size()) == locale.currencySymbol)
            at += locale.currencySymbol.size();
    };
    skipSymbol(i);
    if (i < end && text[i] == QLatin1Char('(')) {
        parenthesised = true;
        ++i;
    }
    if (i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        signSeen = true;
        ++i;
    }
    // The symbol may also follow the sign or parenthesis: with the symbol "$", both "$-5" and
    // "-$5" read as -5.
    skipSymbol(i);
    // Parentheses mean negative, so "(5)" is -5 and "(-5)" is 5; a missing closing parenthesis
    // makes the text not a number.
    if (parenthesised) {
        if (text[end - 1] != QLatin1Char(')')) return std::nullopt;
        --end;
        negative = !negative;
    }
    // Radix text skips the decimal and grouping rules and is read by ParseRadix.
    if (i < end && text[i] == QLatin1Char('&')) return ParseRadix(text, i + 1, end, negative);

    // The digits are gathered into plain text for from_chars: with group "," and decimal ".",
    // "(1,234.5)" becomes "-1234.5".
    std::string digits = negative ? "-" : "";
    const bool hasWhole = ParseDigitsInto(digits, text, i, locale.groupSeparator, true);
    bool hasFraction = false;
    if (i < end && text[i] == locale.decimalSeparator) {
        ++i;
        digits += '.';
        hasFraction = ParseDigitsInto(digits, text, i, locale.groupSeparator, false);
    }
    if (!hasWhole && !hasFraction) return std::nullopt;
    // D is accepted as an exponent letter, like E.
    if (i < end && QStringLiteral("eEdD").contains(text[i])) {
        int j = i + 1;
        std::string exponent = "e";
        if (j < end && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+'))) {
            exponent += static_cast<char>(text[j].unicode());
            ++j;
        }
        // The exponent is taken only when digits follow it; otherwise its letter stays unread and
        // the check below rejects the text.
        if (ParseDigitsInto(exponent, text, j, QChar(), false)) {
            digits += exponent;
            i = j;
        }
    }
    // A trailing sign or currency symbol is allowed too ("5-", "5$").
    if (!signSeen && i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-')) digits.insert(digits.begin(), '-');
        ++i;
    }
    skipSymbol(i);
    // Anything left over, as in "12abc", makes the text not a number.
    if (i != end) return std::nullopt;

    ParsedNumber n;
    const char* first = digits.data();
    // from_chars does not depend on the locale, which is why the separators were normalised above.
    const auto result = std::from_chars(first, first + digits.size(), n.value);
    if (result.ec == std::errc::result_out_of_range) {
        // Tiny numbers read as 0; huge ones overflow.
        const bool huge = digits.find("e-") == std::string::npos;
        n.overflow = huge;
        n.value = 0;
    } else if (result.ec != std::errc() || result.ptr != first + digits.size()) {
        return std::nullopt;
    }
    return n;
}

bool IsNumericText(const QString& text) {
    const auto parsed = ParseNumber(text, LocaleInfo::Current());
    // Text that overflows does not count as numeric.
    return parsed && !parsed->overflow;
}

QString FormatDouble(double value, const LocaleInfo& locale) {
    // Doubles keep 15 significant digits and Singles 7.
    return FormatFloating(value, 15, false, locale);
}

QString FormatSingle(float value, const LocaleInfo& locale) {
    return FormatFloating(value, 7, true, locale);
}

QString FormatCurrencyValue(int64_t scaled, const LocaleInfo& locale) {
    const bool negative = scaled < 0;
    // The magnitude is negated in unsigned arithmetic, so the most negative value does not
    // overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    QString out = QString::number(magnitude / kCurrencyScale);
    uint64_t fraction = magnitude % kCurrencyScale;
    if (fraction != 0) {
        // The fraction is padded to four digits and its trailing zeros are dropped: 500 becomes
        // "0500" and then "05".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        out += locale.decimalSeparator + digits;
    }
    return negative ? QLatin1Char('-') + out : out;
}

QString TypeName(const Variant& v) {
    switch (v.Type()) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Long: return QStringLiteral("Long");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::String: return QStringLiteral("String");
    // An object reports its own type name, and an unset object is "Nothing".
    case VarType::Object: return v.AsObject() ? v.AsObject()->TypeName() : QStringLiteral("Nothing");
    case VarType::Error: return QStringLiteral("Error");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Byte: return QStringLiteral("Byte");
    // Every array is reported as "Variant()", whatever its elements.
    case VarType::Array: return QStringLiteral("Variant()");
    default: return QStringLiteral("Unknown");
    }
}

int VarTypeCode(const Variant& v) {
    // Arrays report the Array code combined with the Variant code, as for an array of Variants.
    if (v.Type() == VarType::Array) return int(VarType::Array) + int(VarType::Variant);
    return int(v.Type());
}

} // namespace storyloom::vbs
