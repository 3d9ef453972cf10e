#pragma once

#include <QString>
#include <QStringList>

namespace storyloom::vbs {

// What number and date conversions need to know of a locale. Scripts see
// the locale through CStr, CDbl, CDate, FormatNumber and friends; SetLocale
// changes it for the running thread, like the original engine.
struct LocaleInfo {
    int lcid = 1033;
    QChar decimalSeparator = QLatin1Char('.');
    QChar groupSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
    DateOrder dateOrder = DateOrder::MonthDayYear;
    // Patterns in the usual letters (M, d, yyyy, h, H, mm, ss, tt).
    QString shortDatePattern = QStringLiteral("M/d/yyyy");
    QString longDatePattern = QStringLiteral("dddd, MMMM dd, yyyy");
    QString longTimePattern = QStringLiteral("h:mm:ss tt");
    QString shortTimePattern = QStringLiteral("HH:mm");
    QString amDesignator = QStringLiteral("AM");
    QString pmDesignator = QStringLiteral("PM");
    QString currencySymbol = QStringLiteral("$");
    // Where the symbol stands: "$n" before the number, "n $" after it with
    // a blank; negative amounts in parentheses or with a minus sign.
    QString currencyPattern = QStringLiteral("$n");
    bool negativeCurrencyInParentheses = true;
    int fractionDigits = 2; // of FormatNumber, FormatCurrency, FormatPercent
    int firstDayOfWeek = 1;  // 1 = Sunday, 2 = Monday
    int firstWeekOfYear = 1; // 1 = the week of 1 January, 2 = the first with four days
    QStringList monthNames;       // January..December
    QStringList monthAbbreviations;
    QStringList monthGenitiveNames; // after a day number ("1 января"); empty when the same
    QStringList dayNames;         // Sunday..Saturday
    QStringList dayAbbreviations;

    // English (United States), the default.
    static const LocaleInfo& English();
    // Russian: decimal comma, day.month.year dates.
    static const LocaleInfo& Russian();
    // The locale of `lcid`, or nullptr when the engine does not know it.
    static const LocaleInfo* ForLcid(int lcid);

    // The locale conversions on this thread use.
    static const LocaleInfo& Current();
    // Makes `locale` current on this thread (not owned: a static or a
    // locale that outlives its use).
    static void SetCurrent(const LocaleInfo& locale);
};

// Makes a locale current for a scope and restores the previous one.
class ScopedLocale {
public:
    explicit ScopedLocale(const LocaleInfo& locale) : previous_(LocaleInfo::Current()) {
        LocaleInfo::SetCurrent(locale);
    }
    ~ScopedLocale() { LocaleInfo::SetCurrent(previous_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    const LocaleInfo& previous_;
};

} // namespace storyloom::vbs
