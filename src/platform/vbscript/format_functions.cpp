// FormatNumber, FormatCurrency, FormatPercent and FormatDateTime: numbers
// and dates written the way the current locale writes them.

#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/date_time.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/script_error.h"

#include <charconv>
#include <cmath>
#include <string>

namespace storyloom::vbs {

namespace {

// The optional arguments of the number formats. Tristate arguments are
// -1 (True), 0 (False) or -2 (the locale's choice).
struct NumberStyle {
    int digits = 2;
    bool leadingDigit = true;
    bool parentheses = false;
    bool grouping = true;
};

constexpr int kUseDefault = -2;

bool TristateArgument(const Args& args, int i, bool localeChoice) {
    const int32_t value = LongOr(args, i, kUseDefault);
    if (value == kUseDefault) return localeChoice;
    return value != 0;
}

NumberStyle StyleArguments(const Args& args, bool localeParentheses) {
    const LocaleInfo& locale = LocaleInfo::Current();
    NumberStyle style;
    style.digits = LongOr(args, 1, -1);
    if (style.digits == -1) style.digits = locale.fractionDigits;
    if (style.digits < 0 || style.digits > 99) ThrowInvalidArgument();
    style.leadingDigit = TristateArgument(args, 2, true);
    style.parentheses = TristateArgument(args, 3, localeParentheses);
    style.grouping = TristateArgument(args, 4, true);
    return style;
}

// The number to format: text is read as a number, Null and other values
// that are not numbers are a type mismatch.
double NumberArgument(const Variant& input) {
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    if (v.IsNull()) ThrowError(ScriptError::TypeMismatch);
    return ToDouble(v);
}

// The digits of |value| with `decimals` decimals, a half rounded away
// from zero on the decimal digits a person sees (2.675 is 2.68), as
// whole-part and fraction-part strings.
std::pair<std::string, std::string> FixedDigits(double value, int decimals) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14).ptr;
    const std::string text(buffer, end);
    const size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2); // 15 significant digits
    int pointAt = std::stoi(text.substr(e + 1)) + 1;                // digits before the point
    if (pointAt < 0) {
        digits.insert(0, static_cast<size_t>(-pointAt), '0');
        pointAt = 0;
    }
    const size_t keep = static_cast<size_t>(pointAt + decimals);
    if (digits.size() < keep) digits.append(keep - digits.size(), '0');
    const bool roundUp = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        int i = static_cast<int>(keep) - 1;
        for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
        if (i >= 0) ++digits[i];
        else {
            digits.insert(digits.begin(), '1');
            ++pointAt;
        }
    }
    std::string whole = digits.substr(0, static_cast<size_t>(pointAt));
    return {whole, digits.substr(static_cast<size_t>(pointAt))};
}

QString Grouped(const std::string& whole, QChar separator) {
    QString out;
    const int n = static_cast<int>(whole.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += QLatin1Char(whole[i]);
    }
    return out;
}

// The magnitude as text, and whether the value is negative once rounded
// (a value that rounds to zero loses its sign).
std::pair<QString, bool> FormatMagnitude(double value, const NumberStyle& style) {
    const LocaleInfo& locale = LocaleInfo::Current();
    auto [whole, fraction] = FixedDigits(value, style.digits);
    while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
    if (whole == "0" && !style.leadingDigit) whole.clear();
    if (whole.empty() && style.leadingDigit) whole = "0";
    QString text = style.grouping ? Grouped(whole, locale.groupSeparator) : QString::fromStdString(whole);
    if (!fraction.empty()) text += locale.decimalSeparator + QString::fromStdString(fraction);
    const bool isZero = (whole + fraction).find_first_not_of('0') == std::string::npos;
    return {text, value < 0 && !isZero};
}

QString Signed(const QString& text, bool negative, bool parentheses) {
    if (!negative) return text;
    return parentheses ? QLatin1Char('(') + text + QLatin1Char(')') : QLatin1Char('-') + text;
}

Variant FormatNumber(Context&, Args args) {
    const double value = NumberArgument(args[0]);
    const NumberStyle style = StyleArguments(args, false);
    const auto [text, negative] = FormatMagnitude(value, style);
    return Variant(Signed(text, negative, style.parentheses));
}

Variant FormatPercent(Context&, Args args) {
    const double value = NumberArgument(args[0]) * 100;
    const NumberStyle style = StyleArguments(args, false);
    const auto [text, negative] = FormatMagnitude(value, style);
    return Variant(Signed(text + QLatin1Char('%'), negative, style.parentheses));
}

// The amount with the locale's symbol: "$1,234.50", "1 234,50 р."; a
// negative one in parentheses or after a minus sign.
Variant FormatCurrency(Context&, Args args) {
    const LocaleInfo& locale = LocaleInfo::Current();
    const double value = NumberArgument(args[0]);
    const NumberStyle style = StyleArguments(args, locale.negativeCurrencyInParentheses);
    const auto [text, negative] = FormatMagnitude(value, style);
    QString amount = locale.currencyPattern;
    amount.replace(QLatin1Char('n'), text).replace(QLatin1Char('$'), locale.currencySymbol);
    return Variant(Signed(amount, negative, style.parentheses));
}

// vbGeneralDate (0), vbLongDate (1), vbShortDate (2), vbLongTime (3),
// vbShortTime (4).
Variant FormatDateTime(Context&, Args args) {
    Variant holder;
    const Variant& v = ValueOf(args[0], holder);
    if (v.IsNull()) ThrowError(ScriptError::TypeMismatch);
    const double date = ToDate(v);
    const LocaleInfo& locale = LocaleInfo::Current();
    switch (LongOr(args, 1, 0)) {
    case 0: return Variant(FormatDate(date, locale));
    case 1: return Variant(FormatDatePattern(date, locale.longDatePattern, locale));
    case 2: return Variant(FormatDatePattern(date, locale.shortDatePattern, locale));
    case 3: return Variant(FormatDatePattern(date, locale.longTimePattern, locale));
    case 4: return Variant(FormatDatePattern(date, locale.shortTimePattern, locale));
    default: ThrowInvalidArgument();
    }
}

} // namespace

void AddFormatFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("FormatNumber"), 1, 5, FormatNumber);
    table.AddFunction(QStringLiteral("FormatCurrency"), 1, 5, FormatCurrency);
    table.AddFunction(QStringLiteral("FormatPercent"), 1, 5, FormatPercent);
    table.AddFunction(QStringLiteral("FormatDateTime"), 1, 2, FormatDateTime);
}

} // namespace storyloom::vbs
