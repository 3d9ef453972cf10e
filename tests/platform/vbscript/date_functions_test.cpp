/*
 * Calls the built-in date, time and formatting functions by name through CheckCalls and
 * BuiltinCaller. Each result or error number is compared with an expected Outcome. On builds
 * expected Date values from calendar parts through SerialFromParts, so expectations read as dates
 * rather than serials. Some tests fix the English or Russian locale with ScopedLocale, which
 * changes names, separators and the first day of the week while it is in scope. The last test
 * reads named constants from the standard table.
 */
#include "platform/vbscript/date_time.h"
#include "platform/vbscript/locale_info.h"
#include "builtin_test_helpers.h"

#include <cmath>

namespace storyloom::vbs::testing {
namespace {

// Missing time parts default to midnight, and the result always has the Date subtype.
Variant On(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return Dt(SerialFromParts({year, month, day, hour, minute, second}));
}

// DateSerial and TimeSerial let every part overflow into the next larger unit, in either
// direction. Two-digit years map 99 to 1999 and 5 to 2005.
TEST(DateFunctions, SerialsCarryOverMonthsDaysAndTimes) {
    // Month 13 rolls into the next year. Day 0 of March 2000 is the leap day 29 February. Month 0
    // is the previous December and -1 the previous November. Day 366 of 2000 is 31 December. Year
    // 10000 gives 5 and Null gives 94. 25 hours reaches 1:00 on 31 December 1899, and -1 minute
    // reaches 29 December 23:59.
    CheckCalls({
        {"DateSerial", {I(2000), I(1), I(1)}, Dt(36526)},
        {"DateSerial", {I(99), I(1), I(1)}, On(1999, 1, 1)},
        {"DateSerial", {I(5), I(1), I(1)}, On(2005, 1, 1)},
        {"DateSerial", {I(2000), I(13), I(1)}, On(2001, 1, 1)},
        {"DateSerial", {I(2000), I(3), I(0)}, On(2000, 2, 29)},
        {"DateSerial", {I(2000), I(0), I(1)}, On(1999, 12, 1)},
        {"DateSerial", {I(2000), I(-1), I(1)}, On(1999, 11, 1)},
        {"DateSerial", {I(2000), I(1), I(366)}, On(2000, 12, 31)},
        {"DateSerial", {I(10000), I(1), I(1)}, Err(5)},
        {"DateSerial", {N(), I(1), I(1)}, Err(94)},
        {"TimeSerial", {I(12), I(30), I(0)}, On(1899, 12, 30, 12, 30)},
        {"TimeSerial", {I(25), I(0), I(0)}, On(1899, 12, 31, 1, 0)},
        {"TimeSerial", {I(0), I(-1), I(0)}, On(1899, 12, 29, 23, 59)},
        {"TimeSerial", {I(0), I(0), I(90)}, On(1899, 12, 30, 0, 1, 30)},
        {"DateValue", {S("1/2/2000 10:00")}, On(2000, 1, 2)},
        {"TimeValue", {S("1/2/2000 10:00")}, On(1899, 12, 30, 10, 0)},
        {"DateValue", {S("abc")}, Err(13)},
    });
}

// Weekday counts Sunday as 1, so Saturday 1 January 2000 gives 7, or 6 with Monday (2) as the
// first day. Null passes through Day and Weekday unchanged instead of failing. Hour of a serial
// before 0 reads the fraction forward, giving 6. A month or weekday number outside its range gives
// 5.
TEST(DateFunctions, PartsOfADate) {
    const Variant d = On(2000, 1, 2, 13, 5, 9);
    CheckCalls({
        {"Year", {d}, I(2000)},
        {"Month", {d}, I(1)},
        {"Day", {d}, I(2)},
        {"Hour", {d}, I(13)},
        {"Minute", {d}, I(5)},
        {"Second", {d}, I(9)},
        {"Year", {S("3/4/1999")}, I(1999)},
        {"Day", {N()}, N()},
        {"Month", {S("abc")}, Err(13)},
        {"Hour", {On(1899, 12, 29, 6, 0)}, I(6)},
        {"Weekday", {On(2000, 1, 1)}, I(7)},
        {"Weekday", {On(2000, 1, 1), I(2)}, I(6)},
        {"Weekday", {On(2000, 1, 1), I(8)}, Err(5)},
        {"Weekday", {N()}, N()},
        {"MonthName", {I(1)}, S("January")},
        {"MonthName", {I(12), B(true)}, S("Dec")},
        {"MonthName", {I(13)}, Err(5)},
        {"WeekdayName", {I(1)}, S("Sunday")},
        {"WeekdayName", {I(1), B(true), I(2)}, S("Mon")},
        {"WeekdayName", {I(8)}, Err(5)},
    });
}

// With first day 0 the locale decides the week start, here Monday, so WeekdayName 1 is Monday and
// Saturday is 6. Russian date text, including a month name in another grammatical form, is read as
// well.
TEST(DateFunctions, TheLocaleDecidesNamesAndTheFirstDayOfTheWeek) {
    ScopedLocale russian(LocaleInfo::Russian());
    CheckCalls({
        {"MonthName", {I(1)}, S("Январь")},
        {"WeekdayName", {I(1), B(false), I(0)}, S("понедельник")},
        {"Weekday", {On(2000, 1, 1), I(0)}, I(6)},
        {"Day", {S("02.01.2000")}, I(2)},
        {"Month", {S("2 января 2000")}, I(1)},
    });
}

// Month-based intervals clamp to the last day of the month: 31 January plus a month is 29 February
// 2000, and 29 February plus a year is 28 February 2001. "y" and "w" add days, while "ww" adds
// weeks, so 2 gives 15 January. Time steps cross midnight and serial 0. 1.5 seconds from 23:59:58
// lands on midnight, so it counted as 2. An unknown interval or a result past year 9999 gives 5,
// and a Null date gives Null.
TEST(DateFunctions, DateAddClampsTheDayAndCrossesMidnight) {
    const Variant d = On(2000, 1, 1);
    CheckCalls({
        {"DateAdd", {S("m"), I(1), On(2000, 1, 31)}, On(2000, 2, 29)},
        {"DateAdd", {S("yyyy"), I(1), On(2000, 2, 29)}, On(2001, 2, 28)},
        {"DateAdd", {S("q"), I(1), On(2000, 11, 30)}, On(2001, 2, 28)},
        {"DateAdd", {S("d"), I(-1), d}, On(1999, 12, 31)},
        {"DateAdd", {S("Y"), I(1), d}, On(2000, 1, 2)},
        {"DateAdd", {S("w"), I(1), d}, On(2000, 1, 2)},
        {"DateAdd", {S("ww"), I(2), d}, On(2000, 1, 15)},
        {"DateAdd", {S("h"), I(25), d}, On(2000, 1, 2, 1, 0)},
        {"DateAdd", {S("n"), I(-1), On(1899, 12, 30)}, On(1899, 12, 29, 23, 59)},
        {"DateAdd", {S("s"), D(1.5), On(1899, 12, 29, 23, 59, 58)}, On(1899, 12, 30)},
        {"DateAdd", {S("n"), I(90), On(1899, 12, 29, 23, 0)}, On(1899, 12, 30, 0, 30)},
        {"DateAdd", {S("x"), I(1), d}, Err(5)},
        {"DateAdd", {S("d"), I(1), N()}, N()},
        {"DateAdd", {S("yyyy"), I(10000), d}, Err(5)},
        {"DateAdd", {S("d"), I(1), S("1/2/2000")}, On(2000, 1, 3)},
    });
}

// DateDiff counts boundaries crossed, not elapsed time: 23:00 to 1:00 the next day is 1 day or 2
// hours, and 0:59 seconds to 1:00 is 1 minute. "ww" counts first-days-of-week passed, Sunday by
// default, or Monday with 2. "w" counts whole weeks, so the 13 days from 1 to 14 January make 1.
// Hours across serial 0 still count 2.
TEST(DateFunctions, DateDiffCountsBoundariesCrossed) {
    CheckCalls({
        {"DateDiff", {S("d"), On(2000, 1, 1, 23), On(2000, 1, 2, 1)}, L(1)},
        {"DateDiff", {S("d"), On(2000, 1, 2), On(2000, 1, 1)}, L(-1)},
        {"DateDiff", {S("h"), On(2000, 1, 1, 23), On(2000, 1, 2, 1)}, L(2)},
        {"DateDiff", {S("n"), On(2000, 1, 1, 10, 0, 59), On(2000, 1, 1, 10, 1, 0)}, L(1)},
        {"DateDiff", {S("s"), On(2000, 1, 1, 10, 0, 59), On(2000, 1, 1, 10, 1, 0)}, L(1)},
        {"DateDiff", {S("yyyy"), On(1999, 12, 31), On(2000, 1, 1)}, L(1)},
        {"DateDiff", {S("q"), On(2000, 3, 31), On(2000, 4, 1)}, L(1)},
        {"DateDiff", {S("m"), On(2000, 1, 31), On(2000, 2, 1)}, L(1)},
        {"DateDiff", {S("ww"), On(2000, 1, 1), On(2000, 1, 2)}, L(1)},
        {"DateDiff", {S("ww"), On(2000, 1, 2), On(2000, 1, 3), I(2)}, L(1)},
        {"DateDiff", {S("w"), On(2000, 1, 1), On(2000, 1, 14)}, L(1)},
        {"DateDiff", {S("h"), On(1899, 12, 29, 23), On(1899, 12, 30, 1)}, L(2)},
        {"DateDiff", {S("d"), N(), On(2000, 1, 1)}, N()},
        {"DateDiff", {S("z"), On(2000, 1, 1), On(2000, 1, 1)}, Err(5)},
    });
}

// 1 March 2000 is day 31 + 29 + 1 = 61. By default week 1 holds 1 January, so Sunday 2 January
// starts week 2. With Monday first and rule 2 (vbFirstFourDays below), Monday 3 January is week 1
// and Sunday 2 January falls in 1999's week 52. Rule 3 also puts 1 January in week 52, and rule 4
// is out of range (5).
TEST(DateFunctions, DatePartNumbersWeeksByTheChosenRule) {
    CheckCalls({
        {"DatePart", {S("q"), On(2000, 5, 1)}, I(2)},
        {"DatePart", {S("y"), On(2000, 3, 1)}, I(61)},
        {"DatePart", {S("w"), On(2000, 1, 1)}, I(7)},
        {"DatePart", {S("h"), On(2000, 1, 1, 10, 30)}, I(10)},
        {"DatePart", {S("ww"), On(2000, 1, 1)}, I(1)},
        {"DatePart", {S("ww"), On(2000, 1, 2)}, I(2)},
        {"DatePart", {S("ww"), On(2000, 1, 3), I(2), I(2)}, I(1)},
        {"DatePart", {S("ww"), On(2000, 1, 2), I(2), I(2)}, I(52)},
        {"DatePart", {S("ww"), On(2000, 1, 1), I(1), I(3)}, I(52)},
        {"DatePart", {S("ww"), On(2000, 1, 1), I(1), I(4)}, Err(5)},
        {"DatePart", {S("d"), N()}, N()},
    });
}

// The clock functions are read one after another, so tolerances allow the clock to move between
// calls. Date has no time fraction and lies within a day of Now. Time is a fraction of a day.
// Timer is a Single count of seconds that should match Time × 86400 within 2 seconds.
TEST(DateFunctions, TheClockGivesTodayAndTheTimeOfDay) {
    BuiltinCaller caller;
    const Variant now = caller.Value("Now");
    const Variant today = caller.Value("Date");
    const Variant time = caller.Value("Time");
    ASSERT_EQ(now.Type(), VarType::Date);
    EXPECT_EQ(today.AsDate(), std::trunc(today.AsDate()));
    EXPECT_NEAR(today.AsDate(), now.AsDate(), 1.0);
    EXPECT_GE(time.AsDate(), 0.0);
    EXPECT_LT(time.AsDate(), 1.0);
    const Variant timer = caller.Value("Timer");
    ASSERT_EQ(timer.Type(), VarType::Single);
    EXPECT_NEAR(timer.AsSingle(), time.AsDate() * 86400, 2.0);
}

TEST(FormatFunctions, NumbersWithDigitsGroupsAndSigns) {
    ScopedLocale english(LocaleInfo::English());
    CheckCalls({
        {"FormatNumber", {D(1234.567)}, S("1,234.57")},
        {"FormatNumber", {D(1234.567), I(0)}, S("1,235")},
        {"FormatNumber", {D(0.5), I(2), I(0)}, S(".50")},
        {"FormatNumber", {D(-1234.5), I(1), I(-1), I(-1)}, S("(1,234.5)")},
        {"FormatNumber", {D(1234.5), I(2), I(-1), I(0), I(0)}, S("1234.50")},
        {"FormatNumber", {D(0.125), I(2)}, S("0.13")},
        {"FormatNumber", {D(2.675), I(2)}, S("2.68")},
        {"FormatNumber", {D(2.5), I(0)}, S("3")},
        {"FormatNumber", {D(999.999), I(2)}, S("1,000.00")},
        {"FormatNumber", {D(-0.001), I(2)}, S("0.00")},
        {"FormatNumber", {D(1e15), I(0)}, S("1,000,000,000,000,000")},
        {"FormatNumber", {D(1e-20)}, S("0.00")},
        {"FormatNumber", {E()}, S("0.00")},
        {"FormatNumber", {S("12")}, S("12.00")},
        {"FormatNumber", {S("abc")}, Err(13)},
        {"FormatNumber", {N()}, Err(13)},
        {"FormatNumber", {I(1), I(-3)}, Err(5)},
        {"FormatCurrency", {D(1234.5)}, S("$1,234.50")},
        {"FormatCurrency", {I(-5)}, S("($5.00)")},
        {"FormatCurrency", {I(-5), I(2), I(-1), I(0)}, S("-$5.00")},
        {"FormatPercent", {D(0.5)}, S("50.00%")},
        {"FormatPercent", {D(-0.25), I(0)}, S("-25%")},
    });
}

// Russian groups digits with the blank the test name mentions and uses a comma decimal. The
// currency symbol follows the number, and text input is read with the comma.
TEST(FormatFunctions, RussianNumbersUseCommaBlankAndTrailingSymbol) {
    ScopedLocale russian(LocaleInfo::Russian());
    CheckCalls({
        {"FormatNumber", {D(1234.5)}, S("1\xC2\xA0" "234,50")},
        {"FormatCurrency", {D(-1234.5)}, S("-1\xC2\xA0" "234,50 р.")},
        {"FormatPercent", {D(0.5)}, S("50,00%")},
        {"FormatNumber", {S("1,5")}, S("1,50")},
    });
}

// Named formats 0 to 4 are accepted and 5 gives 5. The default 0 shows both date and time, and
// format 4 is always 24-hour.
TEST(FormatFunctions, DatesInEachNamedFormat) {
    const Variant d = On(2000, 1, 2, 13, 5, 9);
    {
        // The inner block ends the English ScopedLocale before the Russian one starts, so the two
        // never overlap.
        ScopedLocale english(LocaleInfo::English());
        CheckCalls({
            {"FormatDateTime", {d}, S("1/2/2000 1:05:09 PM")},
            {"FormatDateTime", {d, I(1)}, S("Sunday, January 02, 2000")},
            {"FormatDateTime", {d, I(2)}, S("1/2/2000")},
            {"FormatDateTime", {d, I(3)}, S("1:05:09 PM")},
            {"FormatDateTime", {d, I(4)}, S("13:05")},
            {"FormatDateTime", {d, I(5)}, Err(5)},
            {"FormatDateTime", {N()}, Err(13)},
            {"FormatDateTime", {S("1/2/2000")}, S("1/2/2000")},
        });
    }
    ScopedLocale russian(LocaleInfo::Russian());
    CheckCalls({
        {"FormatDateTime", {d}, S("02.01.2000 13:05:09")},
        {"FormatDateTime", {d, I(1)}, S("2 января 2000 г.")},
        {"FormatDateTime", {d, I(4)}, S("13:05")},
    });
}

// Names are found regardless of case (VBQUESTION). Matches checks the subtype too: colours and
// vbObjectError are Long, the rest Integer or String. vbNullChar is one character of code 0,
// unlike the empty vbNullString. A missing name records a failure and yields Empty, so the loop
// still checks the remaining names.
TEST(Constants, CarryTheirValuesAndSubtypes) {
    const BuiltinTable& table = BuiltinTable::Standard();
    const auto constant = [&](const char* name) {
        const Variant* v = table.FindConstant(QString::fromLatin1(name));
        EXPECT_NE(v, nullptr) << name;
        return v ? *v : Variant();
    };
    const std::vector<std::pair<const char*, Variant>> cases = {
        {"vbCrLf", S("\r\n")},         {"vbNewLine", S("\r\n")},  {"vbTab", S("\t")},
        {"vbNullChar", Variant(QString(QChar(0)))},               {"vbNullString", S("")},
        {"vbYesNo", I(4)},             {"vbYes", I(6)},           {"VBQUESTION", I(32)},
        {"vbDefaultButton2", I(256)},  {"vbTextCompare", I(1)},   {"vbString", I(8)},
        {"vbArray", I(8192)},          {"vbSaturday", I(7)},      {"vbFirstFourDays", I(2)},
        {"vbShortTime", I(4)},         {"vbUseDefault", I(-2)},   {"vbRed", L(255)},
        {"vbWhite", L(0xFFFFFF)},      {"vbBlack", L(0)},         {"vbObjectError", L(-2147221504)},
        {"vbMsgBoxSetForeground", L(65536)},
    };
    for (const auto& [name, expected] : cases) EXPECT_TRUE(Matches(constant(name), expected)) << name;
}

} // namespace
} // namespace storyloom::vbs::testing
