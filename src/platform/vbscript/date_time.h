#pragma once

#include "platform/vbscript/locale_info.h"

#include <QString>
#include <optional>

namespace storyloom::vbs {

// Dates are doubles counting days from 30 December 1899, the fraction being
// the time of day (for dates before that day too: -1.25 is 29 December
// 1899, 6:00).
inline constexpr double kMinDate = -657434.0;          // 1 January 100
inline constexpr double kMaxDate = 2958465.99999999;   // 31 December 9999, 23:59:59

struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool IsValidDate(double date);
// The serial of a calendar day (any valid Gregorian day; no range check).
double SerialFromDay(int year, int month, int day);
// The serial of a day and a time of day (seconds since midnight).
double SerialFromParts(const DateParts& parts);
// The calendar day and time, rounded to the second.
DateParts PartsFromSerial(double date);
// 0 = Sunday.
int WeekdayOf(double date);

// Formats with a pattern of d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy,
// h, hh, H, HH, m, mm, s, ss, tt and 'quoted text'.
QString FormatDatePattern(double date, const QString& pattern, const LocaleInfo& locale);
// The general format CStr uses: short date and long time, leaving out the
// time at midnight and the date on day 0.
QString FormatDate(double date, const LocaleInfo& locale);

// Reads a date, a time, or both as people write them in `locale` ("1/2/2000",
// "2 January 2000", "10:30 PM", "02.01.2000 13:05"); nothing when the text
// is not a date.
std::optional<double> ParseDate(const QString& text, const LocaleInfo& locale);

} // namespace storyloom::vbs
