/*
 * Converts between date serials and calendar parts, formats serials through locale patterns, and
 * reads date text. A serial counts whole days from 30 December 1899 and stores the time of day as
 * a fraction that moves away from zero on earlier days. DaysFromCivil and CivilFromDays do the
 * Gregorian day arithmetic, and SerialFromParts and PartsFromSerial add or split off the time on
 * top of it. FormatDate picks the short date and long time patterns, and FormatDatePattern expands
 * their fields. ParseDate tokenizes the text, separates a time and an AM/PM marker from the rest,
 * and leaves day, month and year to DayFromTokens, which follows the locale's date order.
 */
#include "platform/vbscript/date_time.h"

#include <QDate>
#include <cmath>
#include <vector>

namespace storyloom::vbs {

namespace {

// Whole seconds in a day, an integer here so the second counts below divide exactly.
constexpr int kSecondsPerDay = 86400;

// Days between 30 December 1899 and the given Gregorian day.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February are counted as the last months of the year before, so the leap day
    // falls at the end of the year and the formulas below need no leap test.
    y -= m <= 2;
    // Eras are 400-year cycles of 146097 days; subtracting 399 first makes the division floor for
    // negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March of the shifted year. For March the month term is 0; for January it is 10,
    // giving (153*10 + 2) / 5 = 306, the days from 1 March to 1 January.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // Day within the era: 365 per year, plus one leap day every fourth year, less the centuries
    // not divisible by 400.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569; // 25569 = days from 1899-12-30 to 1970-01-01
}

void CivilFromDays(int64_t serialDays, int& year, int& month, int& day) {
    // Inverse of DaysFromCivil: the serial is moved to a count from 1 March of year 0 before it is
    // split into eras.
    const int64_t z = serialDays - 25569 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections remove the leap days so that a plain division by 365 yields the year of the
    // era, even on the last day of a leap year or of the era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index with March as 0; the same 153/5 rule gives the day within the month.
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 belong to the next calendar year in the March-based count.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

QString Padded(int value, int width) {
    // rightJustified pads without cutting, so a value wider than `width` keeps all its digits:
    // Padded(5, 2) is "05", Padded(123, 2) is "123".
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Length of the run of one letter starting at `i`, at least 1; "yyyy" counts 4.
int RunLength(const QString& pattern, int i) {
    int n = 1;
    while (i + n < pattern.size() && pattern[i + n] == pattern[i]) ++n;
    return n;
}

// Languages that decline month names write "1 января", not "1 январь":
// a pattern with a day number takes the genitive names.
const QStringList& MonthNameFor(const QString& pattern, const LocaleInfo& locale) {
    // ddd and dddd show a weekday name, so only a pattern without them counts as having a day
    // number; the genitive list is used only when the locale has one.
    const bool hasDayNumber = pattern.contains(QLatin1Char('d')) && !pattern.contains(QLatin1String("ddd"));
    return hasDayNumber && !locale.monthGenitiveNames.isEmpty() ? locale.monthGenitiveNames : locale.monthNames;
}

} // namespace

bool IsValidDate(double date) {
    // kMinDate is inclusive and the upper bound exclusive, so any fraction of a day below the
    // bound is still valid.
    return date >= kMinDate && date < 2958466.0;
}

double SerialFromDay(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, month, day));
}

double SerialFromParts(const DateParts& p) {
    const double days = SerialFromDay(p.year, p.month, p.day);
    // Time as a fraction of a day, added on or after 30 December 1899 and subtracted before it, so
    // 6:00 on 29 December (days -1) is -1.25.
    const double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / kSecondsPerDay;
    return days >= 0 ? days + time : days - time;
}

DateParts PartsFromSerial(double date) {
    double days = std::trunc(date);
    // The time is the absolute fraction, since serials store it away from zero, rounded to the
    // nearest second.
    int64_t seconds = std::llround(std::fabs(date - days) * kSecondsPerDay);
    // Rounding can reach a whole day, as for 0.999999999; the extra day moves into the day number
    // and the time becomes midnight.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        days += 1;
    }
    DateParts p;
    CivilFromDays(static_cast<int64_t>(days), p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

// 0 for Sunday to 6 for Saturday, taken from the integer part of the serial.
int WeekdayOf(double date) {
    const int64_t days = static_cast<int64_t>(std::trunc(date));
    // 30 December 1899 was a Saturday.
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

QString FormatDatePattern(double date, const QString& pattern, const LocaleInfo& locale) {
    const DateParts p = PartsFromSerial(date);
    QString out;
    // Walks the pattern one run at a time; each run of a letter is one field whose length picks
    // its form.
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // Text in single quotes is copied literally without the quotes; an unclosed quote takes
        // the rest of the pattern.
        if (c == QLatin1Char('\'')) {
            const int end = pattern.indexOf(QLatin1Char('\''), i + 1);
            const int stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const int n = RunLength(pattern, i);
        switch (c.unicode()) {
        case 'd':
            // d and dd are the day number, ddd the abbreviated weekday, dddd and longer the full
            // name.
            if (n <= 2) out += Padded(p.day, n);
            else {
                const QStringList& names = n == 3 ? locale.dayAbbreviations : locale.dayNames;
                out += names.value(WeekdayOf(date));
            }
            break;
        case 'M':
            // M and MM are numbers, MMM an abbreviation, and longer runs the full name, genitive
            // when MonthNameFor finds a day number.
            if (n <= 2) out += Padded(p.month, n);
            else if (n == 3) out += locale.monthAbbreviations.value(p.month - 1);
            else out += MonthNameFor(pattern, locale).value(p.month - 1);
            break;
        // One or two y give the last two digits, padded to two even for a single y; three or more
        // give four digits.
        case 'y': out += n <= 2 ? Padded(p.year % 100, 2) : Padded(p.year, 4); break;
        // On the 12-hour clock, hours 0 and 12 both show 12; runs longer than two still pad to two
        // digits.
        case 'h': out += Padded(p.hour % 12 == 0 ? 12 : p.hour % 12, std::min(n, 2)); break;
        case 'H': out += Padded(p.hour, std::min(n, 2)); break;
        case 'm': out += Padded(p.minute, std::min(n, 2)); break;
        case 's': out += Padded(p.second, std::min(n, 2)); break;
        case 't': {
            const QString& designator = p.hour < 12 ? locale.amDesignator : locale.pmDesignator;
            // t gives the first letter of the designator, tt or longer the whole one.
            out += n == 1 ? designator.left(1) : designator;
            break;
        }
        // Any other character, with its whole run, is copied as it stands, as the "/" in
        // "M/d/yyyy", which turns 5 March 2024 into "3/5/2024".
        default: out += QString(n, c); break;
        }
        i += n;
    }
    // Trimming removes blanks left around an empty field, such as an empty AM designator at the
    // end.
    return out.trimmed();
}

QString FormatDate(double date, const LocaleInfo& locale) {
    const DateParts p = PartsFromSerial(date);
    // Midnight shows only the date, and a time on 30 December 1899 (the day of serial 0) only the
    // time; anything else shows both, and serial 0 itself shows the date.
    const bool hasTime = p.hour != 0 || p.minute != 0 || p.second != 0;
    const bool hasDay = !(p.year == 1899 && p.month == 12 && p.day == 30);
    if (!hasTime) return FormatDatePattern(date, locale.shortDatePattern, locale);
    if (!hasDay) return FormatDatePattern(date, locale.longTimePattern, locale);
    return FormatDatePattern(date, locale.shortDatePattern, locale) + QLatin1Char(' ') +
           FormatDatePattern(date, locale.longTimePattern, locale);
}

namespace {

// A number with its value and digit count, a month read from its name, or an AM or PM marker;
// followedByColon marks a number directly followed by the time separator.
struct DateToken {
    enum Kind { Number, Month, Am, Pm } kind;
    // Holds at most the first nine digits, while `digits` counts them all.
    int value = 0;
    int digits = 0;
    bool followedByColon = false;
};

// Month names and abbreviations of the locale and of English, 1-based.
int MonthFromName(const QString& word, const LocaleInfo& locale) {
    // The locale's names are tried before the English ones; 0 means no month matched, which
    // Tokenize reads as false.
    for (const LocaleInfo* l : {&locale, &LocaleInfo::English()}) {
        for (int m = 0; m < 12; ++m) {
            if (word.compare(l->monthNames.value(m), Qt::CaseInsensitive) == 0 ||
                word.compare(l->monthAbbreviations.value(m), Qt::CaseInsensitive) == 0 ||
                (!l->monthGenitiveNames.isEmpty() && word.compare(l->monthGenitiveNames.value(m), Qt::CaseInsensitive) == 0))
                return m + 1;
        }
    }
    return 0;
}

// Day names are recognised only so they can be skipped; they carry no value.
bool IsDayName(const QString& word, const LocaleInfo& locale) {
    for (const LocaleInfo* l : {&locale, &LocaleInfo::English()})
        for (int d = 0; d < 7; ++d)
            if (word.compare(l->dayNames.value(d), Qt::CaseInsensitive) == 0 ||
                word.compare(l->dayAbbreviations.value(d), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

std::optional<std::vector<DateToken>> Tokenize(const QString& text, const LocaleInfo& locale) {
    std::vector<DateToken> tokens;
    for (int i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isDigit()) {
            int value = 0, digits = 0;
            while (i < text.size() && text[i].isDigit()) {
                // Only the first nine digits enter the value, which keeps it within int; the digit
                // count still tells years from days.
                if (digits < 9) value = value * 10 + text[i].digitValue();
                ++digits;
                ++i;
            }
            DateToken t{DateToken::Number, value, digits};
            // A number directly followed by the time separator starts or continues a time.
            t.followedByColon = i < text.size() && text[i] == locale.timeSeparator;
            tokens.push_back(t);
        } else if (c.isLetter()) {
            int start = i;
            while (i < text.size() && text[i].isLetter()) ++i;
            const QString word = text.mid(start, i - start);
            if (const int month = MonthFromName(word, locale)) {
                tokens.push_back({DateToken::Month, month, 0});
            } else if (word.compare(QLatin1String("am"), Qt::CaseInsensitive) == 0 || word.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0 ||
                       (!locale.amDesignator.isEmpty() && word.compare(locale.amDesignator, Qt::CaseInsensitive) == 0)) {
                tokens.push_back({DateToken::Am, 0, 0});
            } else if (word.compare(QLatin1String("pm"), Qt::CaseInsensitive) == 0 || word.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0 ||
                       (!locale.pmDesignator.isEmpty() && word.compare(locale.pmDesignator, Qt::CaseInsensitive) == 0)) {
                tokens.push_back({DateToken::Pm, 0, 0});
            } else if (!IsDayName(word, locale)) {
                return std::nullopt;
            }
        } else if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
                   c == QLatin1Char(',') || c == locale.dateSeparator || c == locale.timeSeparator) {
            // Blanks, slashes, dashes, dots, commas and the locale's separators divide tokens and
            // are otherwise ignored.
            ++i;
        } else {
            // Any other character rejects the text.
            return std::nullopt;
        }
    }
    return tokens;
}

int FullYear(const DateToken& t) {
    // Years written with one or two digits use the same split at 30 as DateSerial: 29 is 2029, 30
    // is 1930. Longer ones stand as written, so "0099" stays 99 and fails ValidDay.
    if (t.digits <= 2) return t.value < 30 ? 2000 + t.value : 1900 + t.value;
    return t.value;
}

bool ValidDay(int year, int month, int day) {
    // Years outside 100-9999 and impossible days such as 30 February are refused; QDate handles
    // leap years.
    return year >= 100 && year <= 9999 && QDate::isValid(year, month, day);
}

// The day from the date tokens (numbers and at most one month name).
std::optional<double> DayFromTokens(const std::vector<DateToken>& parts, const LocaleInfo& locale) {
    std::vector<DateToken> numbers;
    int monthName = 0;
    for (const DateToken& t : parts) {
        if (t.kind == DateToken::Month) {
            // A second month name makes the text unreadable.
            if (monthName) return std::nullopt;
            monthName = t.value;
        } else {
            numbers.push_back(t);
        }
    }
    // Dates written without a year take the current year.
    const int thisYear = QDate::currentDate().year();
    auto day = [](int y, int m, int d) -> std::optional<double> {
        if (!ValidDay(y, m, d)) return std::nullopt;
        return SerialFromDay(y, m, d);
    };
    if (monthName) {
        if (numbers.size() == 1) {
            const DateToken& n = numbers[0];
            // With one number, a day from 1 to 31 written in one or two digits gives that day this
            // year ("March 5"). Anything else is a year with the first of the month ("March
            // 2024").
            if (n.digits <= 2 && n.value >= 1 && n.value <= 31) return day(thisYear, monthName, n.value);
            return day(FullYear(n), monthName, 1);
        }
        if (numbers.size() == 2) {
            const DateToken& a = numbers[0];
            const DateToken& b = numbers[1];
            // With two numbers, a long first one is the year ("2024 March 5"); otherwise the order
            // is day then year ("5 March 24" is 2024).
            if (a.digits > 2) return day(a.value, monthName, b.value);
            return day(FullYear(b), monthName, a.value);
        }
        return std::nullopt;
    }
    using Order = LocaleInfo::DateOrder;
    if (numbers.size() == 2) {
        const int a = numbers[0].value, b = numbers[1].value;
        // Without a month name, a long first number means year then month. A long or over-31
        // second number means month then year. Both give the first day.
        if (numbers[0].digits > 2) return day(a, b, 1);
        if (numbers[1].digits > 2 || b > 31) return day(FullYear(numbers[1]), a, 1);
        // Otherwise the two numbers are day and month of this year in the locale's order, swapped
        // when that day does not exist: "13/5" under month-first order is 13 May.
        const bool dayFirst = locale.dateOrder == Order::DayMonthYear;
        if (auto d = dayFirst ? day(thisYear, b, a) : day(thisYear, a, b)) return d;
        return dayFirst ? day(thisYear, a, b) : day(thisYear, b, a);
    }
    if (numbers.size() == 3) {
        const DateToken& a = numbers[0];
        const DateToken& b = numbers[1];
        const DateToken& c = numbers[2];
        // A long first number or a year-first locale reads year, month, day, and tries year, day,
        // month when that fails.
        if (a.digits > 2 || locale.dateOrder == Order::YearMonthDay) {
            if (auto d = day(FullYear(a), b.value, c.value)) return d;
            return day(FullYear(a), c.value, b.value);
        }
        // Otherwise the year is last and the first two follow the locale's order, swapped when
        // invalid; only DayMonthYear puts the day first.
        const int year = FullYear(c);
        const bool dayFirst = locale.dateOrder == Order::DayMonthYear;
        if (auto d = dayFirst ? day(year, b.value, a.value) : day(year, a.value, b.value)) return d;
        return dayFirst ? day(year, a.value, b.value) : day(year, b.value, a.value);
    }
    return std::nullopt;
}

} // namespace

std::optional<double> ParseDate(const QString& text, const LocaleInfo& locale) {
    const auto tokens = Tokenize(text, locale);
    // Unreadable or empty text gives no date.
    if (!tokens || tokens->empty()) return std::nullopt;
    // The time: numbers joined by the time separator, then AM or PM.
    std::vector<DateToken> dateTokens;
    std::vector<int> time;
    int meridiem = 0; // 1 = AM, 2 = PM
    const std::vector<DateToken>& all = *tokens;
    // Splits the tokens into one AM/PM marker, one time group of numbers joined by the time
    // separator, and the rest for the day.
    for (size_t i = 0; i < all.size(); ++i) {
        const DateToken& t = all[i];
        if (t.kind == DateToken::Am || t.kind == DateToken::Pm) {
            if (meridiem) return std::nullopt;
            meridiem = t.kind == DateToken::Am ? 1 : 2;
        } else if (t.kind == DateToken::Number && t.followedByColon) {
            if (!time.empty()) return std::nullopt;
            time.push_back(t.value);
            // Collects up to three numbers while each is followed by the separator: "10:30:15"
            // gives 10, 30, 15, and a lone "10:" gives one number and is refused.
            while (all[i].followedByColon && i + 1 < all.size() && all[i + 1].kind == DateToken::Number &&
                   time.size() < 3) {
                ++i;
                time.push_back(all[i].value);
            }
            if (time.size() < 2) return std::nullopt;
        } else {
            dateTokens.push_back(t);
        }
    }
    if (meridiem && time.empty()) {
        // "10 PM": the last number is an hour.
        if (dateTokens.empty() || dateTokens.back().kind != DateToken::Number) return std::nullopt;
        time.push_back(dateTokens.back().value);
        dateTokens.pop_back();
    }
    double result = 0;
    // Text with only a time keeps day 0, 30 December 1899.
    if (!dateTokens.empty()) {
        const auto day = DayFromTokens(dateTokens, locale);
        if (!day) return std::nullopt;
        result = *day;
    }
    if (!time.empty()) {
        int hour = time[0];
        const int minute = time.size() > 1 ? time[1] : 0;
        const int second = time.size() > 2 ? time[2] : 0;
        if (meridiem) {
            if (hour < 1 || hour > 12) return std::nullopt;
            // With a marker the hour must be 1-12: 12 AM becomes 0, 12 PM stays 12, and 3 PM
            // becomes 15.
            hour = hour % 12 + (meridiem == 2 ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        const double fraction = (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
        // The time is added away from zero, as in SerialFromParts.
        result = result >= 0 ? result + fraction : result - fraction;
    }
    return result;
}

} // namespace storyloom::vbs
