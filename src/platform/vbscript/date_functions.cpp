// The date and time functions: the clock, building dates from parts,
// reading their parts, names of months and days, and date arithmetic.

#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/date_time.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/local_clock.h"
#include "platform/vbscript/script_error.h"

#include <cmath>

namespace storyloom::vbs {

namespace {

// Seconds in a day, kept as a double so products with day counts and divisions of second counts
// stay in floating point.
constexpr double kSecondsPerDay = 86400.0;

// Date serials count the time of day away from zero (-1.25 is 29 December
// 1899, 6:00); arithmetic on times needs a continuous line instead, on
// which that moment is -0.75.
double LinearFromSerial(double serial) {
    if (serial >= 0) return serial;
    // Only negative serials differ: trunc keeps the day number, and day - serial is the time of
    // day, which is added here instead of subtracted.
    const double day = std::trunc(serial);
    return day + (day - serial);
}

// Inverse of LinearFromSerial. floor finds the day whose midnight comes before the moment, and the
// fraction above it is subtracted from that day, so linear -1.75 becomes day -2 with 0.25 of time,
// serial -2.25. A whole negative day has no time and stays as it is.
double SerialFromLinear(double linear) {
    if (linear >= 0) return linear;
    const double day = std::floor(linear);
    const double time = linear - day;
    return time == 0 ? day : day - time;
}

// Seconds on the continuous line, rounded to the second.
int64_t LinearSeconds(double serial) {
    // Rounding to whole seconds lets DateDiff compare times without the fraction errors of day
    // values; 6:00 on 30 December 1899 gives 0.25 * 86400 = 21600.
    return std::llround(LinearFromSerial(serial) * kSecondsPerDay);
}

// Turns a second count back into a serial through the continuous line, so negative counts land on
// earlier days: -3600 is linear -1/24, serial -1 - 23/24, which is 23:00 on 29 December 1899.
double SerialFromSeconds(int64_t seconds) {
    return SerialFromLinear(static_cast<double>(seconds) / kSecondsPerDay);
}

// The date argument of Day, Month, ...: nothing for Null.
std::optional<double> DateOrNull(const Variant& v) {
    // Null yields no date so the callers can return Null; every other value goes through ToDate
    // and its conversion errors.
    if (IsNullValue(v)) return std::nullopt;
    return ToDate(v);
}

Variant CheckedDate(double serial) {
    // A computed serial outside the valid date range raises the invalid-argument error instead of
    // becoming a Date.
    if (!IsValidDate(serial)) ThrowInvalidArgument();
    return Variant::Date(serial);
}

Variant Now(Context&, Args) { return Variant::Date(LocalNowSerial()); }
// Date drops the time with trunc and keeps only the whole-day part of the clock's serial.
Variant Date(Context&, Args) { return Variant::Date(std::trunc(LocalNowSerial())); }

Variant Time(Context&, Args) {
    const double now = LocalNowSerial();
    // For a non-negative serial, the fraction left after removing the day is the time alone, that
    // is, a serial on 30 December 1899.
    return Variant::Date(now - std::trunc(now));
}

// Timer returns a Single, so the seconds are narrowed to float precision.
Variant Timer(Context&, Args) { return Variant::Single(static_cast<float>(SecondsSinceMidnight())); }

// Two-digit years 0-29 are 2000-2029, 30-99 are 1930-1999.
int FullYear(int year) {
    if (year >= 0 && year < 30) return year + 2000;
    if (year >= 30 && year < 100) return year + 1900;
    // Years from 100 up, and negative ones, pass unchanged; DateSerial's range check afterwards
    // rejects those below 100.
    return year;
}

// Months and days beyond their range carry over: month 13 is January of
// the next year, day 0 the last day of the month before.
Variant DateSerial(Context&, Args args) {
    // The year is widened to four digits before months carry, so DateSerial(99, 13, 1) is 1999
    // plus one year, 1 January 2000.
    int year = FullYear(ToInteger(args[0]));
    int month = ToInteger(args[1]);
    const int day = ToInteger(args[2]);
    // Floor division moves whole years out of the month. Month 0 gives floor(-1/12) = -1 year and
    // ((-1 % 12) + 12) % 12 + 1 = 12, December of the year before. Month 25 gives two years on and
    // January.
    year += static_cast<int>(std::floor((month - 1) / 12.0));
    month = ((month - 1) % 12 + 12) % 12 + 1;
    // The year is checked only after the carry. The day offset is then added to the first of the
    // month, so excess or missing days cross month and year boundaries, and CheckedDate checks the
    // result.
    if (year < 100 || year > 9999) ThrowInvalidArgument();
    return CheckedDate(SerialFromDay(year, month, 1) + day - 1);
}

Variant TimeSerial(Context&, Args args) {
    // Each part is widened to 64 bits before multiplying. Negative or oversized parts simply add
    // up, so TimeSerial(0, 90, 0) is 5400 seconds, 1:30.
    const int64_t seconds = int64_t(ToInteger(args[0])) * 3600 + int64_t(ToInteger(args[1])) * 60 + ToInteger(args[2]);
    return CheckedDate(SerialFromSeconds(seconds));
}

// trunc drops the time toward zero, which also keeps the day of a negative serial, since a serial
// holds its day in its integer part.
Variant DateValue(Context&, Args args) { return Variant::Date(std::trunc(ToDate(args[0]))); }

Variant TimeValue(Context&, Args args) {
    // Only the time parts are kept and rebuilt on 30 December 1899, the day of serial 0, so the
    // result is a pure time.
    const DateParts p = PartsFromSerial(ToDate(args[0]));
    return Variant::Date(SerialFromParts({1899, 12, 30, p.hour, p.minute, p.second}));
}

// Reads one part of a date argument, Null for Null.
template <int (*part)(double)>
Variant DatePartOf(Context&, Args args) {
    // The template parameter picks which field of PartsFromSerial is returned, so Year through
    // Second share this body; Null passes through as Null.
    const auto date = DateOrNull(args[0]);
    return date ? Variant::Integer(static_cast<int16_t>(part(*date))) : Variant::Null();
}

int YearOf(double d) { return PartsFromSerial(d).year; }
int MonthOf(double d) { return PartsFromSerial(d).month; }
int DayOf(double d) { return PartsFromSerial(d).day; }
int HourOf(double d) { return PartsFromSerial(d).hour; }
int MinuteOf(double d) { return PartsFromSerial(d).minute; }
int SecondOf(double d) { return PartsFromSerial(d).second; }

// A firstdayofweek argument: 1 (Sunday) to 7 (Saturday), 0 for the
// locale's own first day; missing means Sunday.
int FirstDayArgument(const Args& args, int i) {
    const int32_t first = LongOr(args, i, 1);
    if (first < 0 || first > 7) ThrowInvalidArgument();
    return first == 0 ? LocaleInfo::Current().firstDayOfWeek : first;
}

// A firstweekofyear argument: 1 the week of 1 January, 2 the first week
// with four days of the year, 3 the first full week; 0 the locale's.
int FirstWeekArgument(const Args& args, int i) {
    const int32_t first = LongOr(args, i, 1);
    if (first < 0 || first > 3) ThrowInvalidArgument();
    return first == 0 ? LocaleInfo::Current().firstWeekOfYear : first;
}

// 1 for the day `firstDay`, ... 7 for the day before it.
int WeekdayFrom(double date, int firstDay) {
    // WeekdayOf counts 0 for Sunday to 6 for Saturday. Adding 1 gives Sunday-first numbering, and
    // subtracting firstDay rotates it, so a Saturday with firstDay 2 (Monday) gives (6 + 1 - 2 +
    // 7) % 7 + 1 = 6.
    return (WeekdayOf(date) + 1 - firstDay + 7) % 7 + 1;
}

Variant Weekday(Context&, Args args) {
    const auto date = DateOrNull(args[0]);
    // The firstdayofweek argument is checked before the Null test, so a bad value raises an error
    // even when the date is Null.
    const int first = FirstDayArgument(args, 1);
    return date ? Variant::Integer(static_cast<int16_t>(WeekdayFrom(*date, first))) : Variant::Null();
}

Variant MonthName(Context&, Args args) {
    const int32_t month = ToLong(args[0]);
    // Months outside 1-12 are rejected before the name lists are indexed; the optional second
    // argument chooses the abbreviations.
    if (month < 1 || month > 12) ThrowInvalidArgument();
    const LocaleInfo& locale = LocaleInfo::Current();
    return Variant((BooleanOr(args, 1, false) ? locale.monthAbbreviations : locale.monthNames).value(month - 1));
}

Variant WeekdayName(Context&, Args args) {
    const int32_t weekday = ToLong(args[0]);
    const bool abbreviate = BooleanOr(args, 1, false);
    const int first = FirstDayArgument(args, 2);
    if (weekday < 1 || weekday > 7) ThrowInvalidArgument();
    const LocaleInfo& locale = LocaleInfo::Current();
    // The index follows WeekdayOf's numbering, where 0 is Sunday, rotated by the first day:
    // weekday 1 with firstDay 2 is index 1, Monday.
    return Variant((abbreviate ? locale.dayAbbreviations : locale.dayNames).value((weekday - 1 + first - 1) % 7));
}

// In DateAdd, DayOfYear, Day and Weekday all add days. DateDiff counts DayOfYear like Day, and
// DatePart gives each of the three its own meaning.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval IntervalArgument(const Variant& v) {
    // Matching is case-insensitive and exact, so "ww" and "w" never collide, and anything else,
    // such as "mm", raises invalid argument.
    const QString name = ToString(v).toLower();
    static const std::pair<const char*, Interval> names[] = {
        {"yyyy", Interval::Year}, {"q", Interval::Quarter}, {"m", Interval::Month},  {"y", Interval::DayOfYear},
        {"d", Interval::Day},     {"w", Interval::Weekday}, {"ww", Interval::Week},  {"h", Interval::Hour},
        {"n", Interval::Minute},  {"s", Interval::Second},
    };
    for (const auto& [text, interval] : names)
        if (name == QLatin1String(text)) return interval;
    ThrowInvalidArgument();
}

// The date `months` months later, the day clamped to the end of the month
// (31 January plus one month is the last day of February).
double AddMonths(double date, int64_t months) {
    DateParts p = PartsFromSerial(date);
    // Months are counted from year 0 so that a carry into another year falls out of division: 31
    // January 2023 plus 1 gives 2023*12 + 1, which is year 2023, month 2.
    const int64_t total = int64_t(p.year) * 12 + (p.month - 1) + months;
    // The total must stay between January of year 100 and December of 9999.
    if (total < 100 * 12 || total > 9999 * 12 + 11) ThrowInvalidArgument();
    p.year = static_cast<int>(total / 12);
    p.month = static_cast<int>(total % 12) + 1;
    // The month's length is the difference between the first day of the next month and the first
    // day of this one. February 2023 gives 28, so day 31 becomes 28, and the time of day carries
    // over in the parts.
    const int monthLength = static_cast<int>(SerialFromDay(p.month == 12 ? p.year + 1 : p.year, p.month % 12 + 1, 1) -
                                             SerialFromDay(p.year, p.month, 1));
    p.day = std::min(p.day, monthLength);
    return SerialFromParts(p);
}

double AddSeconds(double date, double seconds) {
    // Adding on the continuous line keeps negative dates moving forward as seconds grow. The
    // 1e7-day bound keeps the product within llround's range, and the real date range is left to
    // CheckedDate.
    const double linear = LinearFromSerial(date) + seconds / kSecondsPerDay;
    if (!std::isfinite(linear) || std::fabs(linear) > 1e7) ThrowInvalidArgument();
    return SerialFromSeconds(std::llround(linear * kSecondsPerDay));
}

Variant DateAdd(Context&, Args args) {
    const Interval interval = IntervalArgument(args[0]);
    // The count is rounded half to even, so 2.5 adds two units. The interval and the count are
    // converted before the Null test, so their errors come first.
    const double number = RoundHalfEven(ToDouble(args[1]));
    const auto date = DateOrNull(args[2]);
    if (!date) return Variant::Null();
    // Counts beyond a billion are rejected up front, which keeps the int64 products below well
    // inside their range.
    if (std::fabs(number) > 1e9) ThrowInvalidArgument();
    const int64_t n = static_cast<int64_t>(number);
    switch (interval) {
    case Interval::Year: return CheckedDate(AddMonths(*date, n * 12));
    case Interval::Quarter: return CheckedDate(AddMonths(*date, n * 3));
    case Interval::Month: return CheckedDate(AddMonths(*date, n));
    case Interval::DayOfYear:
    case Interval::Day:
    // DayOfYear and Weekday add plain calendar days here, exactly like Day.
    case Interval::Weekday: return CheckedDate(AddSeconds(*date, n * kSecondsPerDay));
    case Interval::Week: return CheckedDate(AddSeconds(*date, n * 7 * kSecondsPerDay));
    case Interval::Hour: return CheckedDate(AddSeconds(*date, n * 3600.0));
    case Interval::Minute: return CheckedDate(AddSeconds(*date, n * 60.0));
    case Interval::Second: return CheckedDate(AddSeconds(*date, static_cast<double>(n)));
    }
    // No listed interval reaches this return; every case returns inside the switch.
    return Variant();
}

// The calendar day of a date as a whole number of days.
int64_t DayNumber(double date) {
    // trunc rather than floor, because a serial's integer part is its day even when negative:
    // -1.25 is day -1, 29 December.
    return static_cast<int64_t>(std::trunc(date));
}

// The first day of the week (starting on `firstDay`) that holds `day`.
int64_t StartOfWeek(int64_t day, int firstDay) {
    // Steps back by the day's position in the week: a Wednesday with a Sunday start is position 4,
    // so three days back.
    return day - (WeekdayFrom(static_cast<double>(day), firstDay) - 1);
}

int64_t FloorDivide(int64_t a, int64_t b) {
    // Division that truncates toward zero is adjusted down when there is a remainder and the signs
    // differ. -1 / 3600 gives 0, corrected to -1, so 23:59:59 on 29 December and midnight on the
    // 30th fall in different hours.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

Variant DateDiff(Context&, Args args) {
    const Interval interval = IntervalArgument(args[0]);
    const auto first = DateOrNull(args[1]);
    const auto second = DateOrNull(args[2]);
    const int firstDay = FirstDayArgument(args, 3);
    // Only validated; its value does not enter the result.
    FirstWeekArgument(args, 4);
    if (!first || !second) return Variant::Null();
    const DateParts a = PartsFromSerial(*first), b = PartsFromSerial(*second);
    // Both times in whole seconds on the continuous line, used by Hour, Minute and Second.
    const int64_t seconds1 = LinearSeconds(*first), seconds2 = LinearSeconds(*second);
    int64_t result = 0;
    switch (interval) {
    // Year, Quarter and Month count the boundaries crossed and ignore days: 31 December 2023 to 1
    // January 2024 is one year.
    case Interval::Year: result = b.year - a.year; break;
    case Interval::Quarter: result = (b.year * 4 + (b.month - 1) / 3) - (a.year * 4 + (a.month - 1) / 3); break;
    case Interval::Month: result = (b.year * 12 + b.month) - (a.year * 12 + a.month); break;
    case Interval::DayOfYear:
    case Interval::Day: result = DayNumber(*second) - DayNumber(*first); break;
    // Weekday counts whole weeks of days, truncated toward zero: 13 days is 1, -13 is -1.
    case Interval::Weekday: result = (DayNumber(*second) - DayNumber(*first)) / 7; break;
    case Interval::Week:
        // Both days move back to the start of their week, so the difference is an exact multiple
        // of seven and counts the week starts crossed.
        result = (StartOfWeek(DayNumber(*second), firstDay) - StartOfWeek(DayNumber(*first), firstDay)) / 7;
        break;
    // Floor division makes each hour or minute boundary count once, also for negative serials:
    // 10:59:59 to 11:00:00 is one hour.
    case Interval::Hour: result = FloorDivide(seconds2, 3600) - FloorDivide(seconds1, 3600); break;
    case Interval::Minute: result = FloorDivide(seconds2, 60) - FloorDivide(seconds1, 60); break;
    case Interval::Second: result = seconds2 - seconds1; break;
    }
    // The result is narrowed to a Long.
    return Variant::Long(static_cast<int32_t>(result));
}

// The first day of week 1 of `year`.
int64_t StartOfFirstWeek(int year, int firstDay, int firstWeek) {
    const int64_t january1 = static_cast<int64_t>(SerialFromDay(year, 1, 1));
    switch (firstWeek) {
    // Week 1 is the week that holds 4 January, the first week with at least four days in the new
    // year.
    case 2: return StartOfWeek(january1 + 3, firstDay);
    case 3: {
        const int64_t start = StartOfWeek(january1, firstDay);
        // With a full first week, a year that does not begin on the first day of the week starts
        // week 1 at the next week start.
        return start == january1 ? start : start + 7;
    }
    default: return StartOfWeek(january1, firstDay);
    }
}

int WeekOfYear(double date, int firstDay, int firstWeek) {
    const int64_t day = DayNumber(date);
    int year = PartsFromSerial(date).year;
    int64_t start = StartOfFirstWeek(year, firstDay, firstWeek);
    // A day before its year's week 1 is counted in the weeks of the previous year. Friday 1
    // January 2021, with Monday first and firstWeek 2, counts from 30 December 2019: 368 / 7 + 1 =
    // 53.
    if (day < start) start = StartOfFirstWeek(--year, firstDay, firstWeek);
    return static_cast<int>((day - start) / 7 + 1);
}

Variant DatePart(Context&, Args args) {
    const Interval interval = IntervalArgument(args[0]);
    const auto date = DateOrNull(args[1]);
    const int firstDay = FirstDayArgument(args, 2);
    const int firstWeek = FirstWeekArgument(args, 3);
    if (!date) return Variant::Null();
    const DateParts p = PartsFromSerial(*date);
    int result = 0;
    switch (interval) {
    case Interval::Year: result = p.year; break;
    case Interval::Quarter: result = (p.month - 1) / 3 + 1; break;
    case Interval::Month: result = p.month; break;
    // Day of the year: days since 1 January plus one, so 1 January is 1.
    case Interval::DayOfYear: result = static_cast<int>(DayNumber(*date) - SerialFromDay(p.year, 1, 1)) + 1; break;
    case Interval::Day: result = p.day; break;
    case Interval::Weekday: result = WeekdayFrom(*date, firstDay); break;
    case Interval::Week: result = WeekOfYear(*date, firstDay, firstWeek); break;
    case Interval::Hour: result = p.hour; break;
    case Interval::Minute: result = p.minute; break;
    case Interval::Second: result = p.second; break;
    }
    // Every part fits an Integer.
    return Variant::Integer(static_cast<int16_t>(result));
}

} // namespace

// Each entry pairs a script name with its argument-count bounds and handler. Year through Second
// share DatePartOf, each with its own part reader.
void AddDateFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("Now"), 0, 0, Now);
    table.AddFunction(QStringLiteral("Date"), 0, 0, Date);
    table.AddFunction(QStringLiteral("Time"), 0, 0, Time);
    table.AddFunction(QStringLiteral("Timer"), 0, 0, Timer);
    table.AddFunction(QStringLiteral("DateSerial"), 3, 3, DateSerial);
    table.AddFunction(QStringLiteral("TimeSerial"), 3, 3, TimeSerial);
    table.AddFunction(QStringLiteral("DateValue"), 1, 1, DateValue);
    table.AddFunction(QStringLiteral("TimeValue"), 1, 1, TimeValue);
    table.AddFunction(QStringLiteral("Year"), 1, 1, DatePartOf<YearOf>);
    table.AddFunction(QStringLiteral("Month"), 1, 1, DatePartOf<MonthOf>);
    table.AddFunction(QStringLiteral("Day"), 1, 1, DatePartOf<DayOf>);
    table.AddFunction(QStringLiteral("Hour"), 1, 1, DatePartOf<HourOf>);
    table.AddFunction(QStringLiteral("Minute"), 1, 1, DatePartOf<MinuteOf>);
    table.AddFunction(QStringLiteral("Second"), 1, 1, DatePartOf<SecondOf>);
    table.AddFunction(QStringLiteral("Weekday"), 1, 2, Weekday);
    table.AddFunction(QStringLiteral("MonthName"), 1, 2, MonthName);
    table.AddFunction(QStringLiteral("WeekdayName"), 1, 3, WeekdayName);
    table.AddFunction(QStringLiteral("DateAdd"), 3, 3, DateAdd);
    table.AddFunction(QStringLiteral("DateDiff"), 3, 5, DateDiff);
    table.AddFunction(QStringLiteral("DatePart"), 2, 4, DatePart);
}

} // namespace storyloom::vbs
