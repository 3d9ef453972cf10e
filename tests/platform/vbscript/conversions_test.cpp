/*
 * Checks ConvertTo and the calendar serial helpers against fixed tables. Each ConversionCase gives
 * an input Variant, a target VarType and an expected Outcome. CheckConversions runs the conversion
 * inside Attempt, so a thrown script error becomes an error number that Matches compares like a
 * value. Date serials count days from 30 December 1899, which is serial 0, with the time of day as
 * the fraction. ScopedLocale switches the locale for the rest of one test.
 */
#include "platform/vbscript/conversions.h"

#include "platform/vbscript/date_time.h"
#include "variant_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

struct ConversionCase {
    Variant in;
    VarType to;
    Outcome expected;
};

// Every case runs even after a failure. The message names the input and the target subtype's
// number.
void CheckConversions(const std::vector<ConversionCase>& cases) {
    for (const ConversionCase& c : cases) {
        const Outcome actual = Attempt([&] { return ConvertTo(c.in, c.to); });
        EXPECT_TRUE(Matches(actual, c.expected)) << Describe(c.in) << " to subtype " << int(c.to);
    }
}

TEST(Conversions, WholeNumbersRoundHalfToEvenAndCheckTheirRange) {
    CheckConversions({
        {D(2.5), VarType::Integer, I(2)},
        {D(3.5), VarType::Integer, I(4)},
        {D(-2.5), VarType::Integer, I(-2)},
        {D(-32768.4), VarType::Integer, I(-32768)},
        {D(32767.5), VarType::Integer, Err(6)},
        {Cy(2.5), VarType::Integer, I(2)},
        {Cy(3.5), VarType::Long, L(4)},
        {B(true), VarType::Integer, I(-1)},
        {E(), VarType::Long, L(0)},
        {N(), VarType::Long, Err(94)},
        {S(" 12 "), VarType::Integer, I(12)},
        {S("1,000"), VarType::Long, L(1000)},
        {S("&HFFFF"), VarType::Integer, I(-1)},
        {S("&HFFFF"), VarType::Long, L(65535)},
        {S("&O17"), VarType::Long, L(15)},
        {S("&HFFFFFFFF"), VarType::Long, L(-1)},
        {S(""), VarType::Integer, Err(13)},
        {S("abc"), VarType::Long, Err(13)},
        {D(2147483647.6), VarType::Long, Err(6)},
        {I(256), VarType::Byte, Err(6)},
        {I(-1), VarType::Byte, Err(6)},
        {D(255.4), VarType::Byte, By(255)},
    });
}

// Text may use D as the exponent letter, parentheses or a trailing minus for a negative, and a
// leading $. An exponent of 1e400 overflows (6), 1e-400 underflows to 0, and stray characters give
// 13. Any nonzero number is True. Currency keeps four decimals, so 1.23456 becomes 1.2346.
TEST(Conversions, TextReadsAsNumbersWithSignsExponentsAndSymbols) {
    CheckConversions({
        {S("1.5E3"), VarType::Double, D(1500)},
        {S("1D2"), VarType::Double, D(100)},
        {S("(5)"), VarType::Double, D(-5)},
        {S("$5"), VarType::Double, D(5)},
        {S("5-"), VarType::Double, D(-5)},
        {S(".5"), VarType::Double, D(0.5)},
        {S("-1e-3"), VarType::Double, D(-0.001)},
        {S("1e400"), VarType::Double, Err(6)},
        {S("1e-400"), VarType::Double, D(0)},
        {S("1.5.2"), VarType::Double, Err(13)},
        {S("12abc"), VarType::Double, Err(13)},
        {S("-"), VarType::Double, Err(13)},
        {D(1e300), VarType::Single, Err(6)},
        {S("true"), VarType::Boolean, B(true)},
        {S(" False "), VarType::Boolean, B(false)},
        {S("0"), VarType::Boolean, B(false)},
        {S("yes"), VarType::Boolean, Err(13)},
        {D(0.1), VarType::Boolean, B(true)},
        {D(1.23456), VarType::Currency, Cy(1.2346)},
        {Dt(1.5), VarType::Double, D(1.5)},
    });
}

// A Double prints with at most 15 significant digits, so 0.1 + 0.2 shows 0.3. Exponent form
// appears from 1E+15 upward and below 0.0001, always with two exponent digits. A date drops a zero
// time, and a serial with no whole days prints only the time. For -1.25 the day is -1, which is 29
// December 1899, and the fraction still counts forward: 0.25 gives 6 AM.
TEST(Conversions, NumbersAndValuesBecomeTextAsCStrWritesThem) {
    CheckConversions({
        {D(0.1 + 0.2), VarType::String, S("0.3")},
        {D(1.0 / 3.0), VarType::String, S("0.333333333333333")},
        {D(2.0 / 3.0), VarType::String, S("0.666666666666667")},
        {D(1e15), VarType::String, S("1E+15")},
        {D(123456789012345.0), VarType::String, S("123456789012345")},
        {D(1e-5), VarType::String, S("1E-05")},
        {D(0.0001), VarType::String, S("0.0001")},
        {D(-1.5e-10), VarType::String, S("-1.5E-10")},
        {D(100), VarType::String, S("100")},
        {D(-0.0), VarType::String, S("0")},
        {Sg(1.1f), VarType::String, S("1.1")},
        {Sg(1e7f), VarType::String, S("1E+07")},
        {Cy(1.5), VarType::String, S("1.5")},
        {Cy(-2), VarType::String, S("-2")},
        {B(false), VarType::String, S("False")},
        {E(), VarType::String, S("")},
        {N(), VarType::String, Err(94)},
        {Dt(36526), VarType::String, S("1/1/2000")},
        {Dt(36526.5), VarType::String, S("1/1/2000 12:00:00 PM")},
        {Dt(0.25), VarType::String, S("6:00:00 AM")},
        {Dt(-1.25), VarType::String, S("12/29/1899 6:00:00 AM")},
    });
}

// 13/1/2000 cannot have month 13, so it is read day first as 13 January: 36526 + 12 = 36538. 2/30
// does not exist (13). 1e7 lies past 31 December 9999, which is serial 2958465, so it overflows
// (6).
TEST(Conversions, TextReadsAsDates) {
    CheckConversions({
        {S("1/2/2000"), VarType::Date, Dt(36527)},
        {S("2000-01-02"), VarType::Date, Dt(36527)},
        {S("January 2, 2000"), VarType::Date, Dt(36527)},
        {S("2-Jan-2000"), VarType::Date, Dt(36527)},
        {S("13/1/2000"), VarType::Date, Dt(36538)}, // no 13th month: read day first
        {S("10:30 PM"), VarType::Date, Dt(0.9375)},
        {S("1/2/2000 6:00"), VarType::Date, Dt(36527.25)},
        {S("2/30/2000"), VarType::Date, Err(13)},
        {S("abc"), VarType::Date, Err(13)},
        {D(1e7), VarType::Date, Err(6)},
        {I(2), VarType::Date, Dt(2)},
    });
}

// Under the Russian locale the decimal comma replaces the point, so "1.5" no longer reads as a
// number. Dates print and parse day first with dots, and times have no AM/PM.
TEST(Conversions, RussianLocaleUsesDecimalCommaAndDayFirstDates) {
    ScopedLocale russian(LocaleInfo::Russian());
    CheckConversions({
        {D(1.5), VarType::String, S("1,5")},
        {S("1,5"), VarType::Double, D(1.5)},
        {S("1.5"), VarType::Double, Err(13)},
        {Dt(36527), VarType::String, S("02.01.2000")},
        {Dt(36526.5), VarType::String, S("01.01.2000 12:00:00")},
        {S("02.01.2000"), VarType::Date, Dt(36527)},
        {S("2 Январь 2000"), VarType::Date, Dt(36527)},
    });
}

// Serial 2 is 1 January 1900 because serial 1 is 31 December 1899. The year 100 gives a large
// negative serial, and -1.25 splits into day 29 at 6:00 and back to -1.25. A fraction just short
// of 1, at 36526.999999999, carries into midnight of the next day rather than showing a time just
// before midnight.
TEST(DateTime, SerialsMatchTheCalendar) {
    struct {
        int y, m, d;
        double serial;
    } days[] = {{2000, 1, 1, 36526}, {1899, 12, 30, 0}, {1900, 1, 1, 2}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465}};
    for (const auto& c : days) {
        EXPECT_EQ(SerialFromDay(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        const DateParts p = PartsFromSerial(c.serial);
        EXPECT_EQ(p.year * 10000 + p.month * 100 + p.day, c.y * 10000 + c.m * 100 + c.d);
    }
    const DateParts before = PartsFromSerial(-1.25);
    EXPECT_EQ(before.day, 29);
    EXPECT_EQ(before.hour, 6);
    EXPECT_EQ(SerialFromParts(before), -1.25);
    EXPECT_EQ(WeekdayOf(36526), 6); // 1 January 2000 was a Saturday
    const DateParts carried = PartsFromSerial(36526.999999999);
    EXPECT_EQ(carried.day, 2);
    EXPECT_EQ(carried.hour, 0);
}

} // namespace
} // namespace storyloom::vbs::testing
