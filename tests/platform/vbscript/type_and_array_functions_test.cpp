/*
 * Runs the type-inspection, array, conversion and locale built-ins by name. Some tests use
 * CheckCalls tables, and others read the elements of a returned array through ElementsOf as lines
 * such as "Integer 1" and compare the whole list. Gauge, which has a numeric default property, and
 * Plain, which has no members, show how objects are treated by IsNumeric, TypeName and VarType.
 * MakeArray wraps values into a one-dimensional array whose lower bound is 0, as the LBound row
 * confirms.
 */
#include "platform/vbscript/array_data.h"
#include "platform/vbscript/native_object.h"
#include "builtin_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// An object whose default property is a number, and one without any.
class Gauge : public NativeObject<Gauge> {
public:
    // Level always returns the Long 7 and is marked as the default. Functions that read an
    // object's default value therefore see a number, so IsNumeric is True and VarType reports 3.
    static const MemberTable& Members() {
        static const MemberTable table = MemberTable(QStringLiteral("Gauge"))
                                             .Property(QStringLiteral("Level"), [](Object&, Args) { return L(7); })
                                             .Default(QStringLiteral("Level"));
        return table;
    }
};

class Plain : public NativeObject<Plain> {
public:
    // The table has no members and no default, so Plain has no value to read: IsNumeric is False
    // and VarType reports 9, the same as Nothing.
    static const MemberTable& Members() {
        static const MemberTable table(QStringLiteral("Plain"));
        return table;
    }
};

// An empty vector gives an array with no elements, whose UBound is -1.
Variant MakeArray(std::vector<Variant> values) {
    return Variant(ArrayData::FromValues(std::move(values)));
}

// IsNumeric accepts Empty, Booleans, numeric and hex strings, and objects with a numeric default.
// It rejects Dates, Null, arrays, and "1e400", which does not fit in a Double. IsDate accepts
// Dates and parseable date text, but not plain numbers. An array of variants reports VarType 8204
// and TypeName "Variant()".
TEST(TypeFunctions, InspectValuesWithoutRaisingErrors) {
    const Variant gauge(MakeRef<Gauge>());
    const Variant plain(MakeRef<Plain>());
    const Variant array = MakeArray({I(1)});
    CheckCalls({
        {"IsArray", {array}, B(true)},
        {"IsArray", {S("a")}, B(false)},
        {"IsEmpty", {E()}, B(true)},
        {"IsEmpty", {S("")}, B(false)},
        {"IsNull", {N()}, B(true)},
        {"IsNull", {E()}, B(false)},
        {"IsObject", {Variant::Nothing()}, B(true)},
        {"IsObject", {plain}, B(true)},
        {"IsObject", {I(1)}, B(false)},
        {"IsNumeric", {S("12.5")}, B(true)},
        {"IsNumeric", {S("&HFF")}, B(true)},
        {"IsNumeric", {S("1e400")}, B(false)},
        {"IsNumeric", {S("abc")}, B(false)},
        {"IsNumeric", {E()}, B(true)},
        {"IsNumeric", {N()}, B(false)},
        {"IsNumeric", {B(true)}, B(true)},
        {"IsNumeric", {Dt(1)}, B(false)},
        {"IsNumeric", {gauge}, B(true)},
        {"IsNumeric", {plain}, B(false)},
        {"IsNumeric", {array}, B(false)},
        {"IsDate", {Dt(5)}, B(true)},
        {"IsDate", {S("1/2/2000")}, B(true)},
        {"IsDate", {S("13/45/2000")}, B(false)},
        {"IsDate", {S("hello")}, B(false)},
        {"IsDate", {I(5)}, B(false)},
        {"TypeName", {I(1)}, S("Integer")},
        {"TypeName", {array}, S("Variant()")},
        {"TypeName", {gauge}, S("Gauge")},
        {"TypeName", {Variant::Nothing()}, S("Nothing")},
        {"VarType", {S("a")}, I(8)},
        {"VarType", {array}, I(8204)},
        {"VarType", {gauge}, I(3)},
        {"VarType", {plain}, I(9)},
        {"VarType", {Variant::Nothing()}, I(9)},
        {"VarType", {N()}, I(1)},
    });
}

TEST(ArrayFunctions, BoundsOfEachDimension) {
    // Each pair is a lower bound and an element count, so this grid is (0 To 2, 1 To 5).
    // Dimensions are numbered from 1, and 0 or 3 gives error 9.
    const Variant grid(ArrayData::Create({{0, 3}, {1, 5}}));
    const Variant empty = MakeArray({});
    CheckCalls({
        {"UBound", {MakeArray({I(1), I(2)})}, L(1)},
        {"LBound", {MakeArray({I(1)})}, L(0)},
        {"UBound", {grid}, L(2)},
        {"UBound", {grid, I(2)}, L(5)},
        {"LBound", {grid, I(2)}, L(1)},
        {"UBound", {grid, I(3)}, Err(9)},
        {"UBound", {grid, I(0)}, Err(9)},
        {"UBound", {empty}, L(-1)},
        {"UBound", {S("abc")}, Err(13)},
        {"UBound", {N()}, Err(94)},
    });
    BuiltinCaller caller;
    EXPECT_EQ(ElementsOf(caller.Value("Array", {I(1), S("x"), N()})),
              QStringList({"Integer 1", "String \"x\"", "Null"}));
    // Array with no arguments gives an array whose upper bound is -1. The C++ Bound call numbers
    // dimensions from 0.
    EXPECT_EQ(caller.Value("Array").AsArray()->Bound(0).Upper(), -1);
}

TEST(ArrayFunctions, SplitCutsAtEachDelimiterUpToCount) {
    BuiltinCaller caller;
    const auto split = [&](std::vector<Variant> args) { return ElementsOf(caller.Value("Split", std::move(args))); };
    // The default delimiter is one space, so the double space between b and c gives an empty
    // element.
    EXPECT_EQ(split({S("a b  c")}), QStringList({"String \"a\"", "String \"b\"", "String \"\"", "String \"c\""}));
    // A count of 2 stops after the first cut and leaves the rest in the last element.
    EXPECT_EQ(split({S("a,b,c"), S(","), I(2)}), QStringList({"String \"a\"", "String \"b,c\""}));
    EXPECT_EQ(split({S("aXbxc"), S("x"), I(-1), I(1)}), QStringList({"String \"a\"", "String \"b\"", "String \"c\""}));
    // Without a compare mode the delimiter is matched by case, so "X" does not cut; in the
    // previous line, mode 1 makes it cut.
    EXPECT_EQ(split({S("aXbxc"), S("x")}), QStringList({"String \"aXb\"", "String \"c\""}));
    EXPECT_EQ(split({S("abc"), S("")}), QStringList({"String \"abc\""}));
    // An empty string, like a count of 0 on the next line, yields an array with no elements; a
    // count of -2 gives error 5.
    EXPECT_EQ(split({S("")}), QStringList());
    EXPECT_EQ(split({S("a,b"), S(","), I(0)}), QStringList());
    EXPECT_EQ(split({S("a,"), S(",")}), QStringList({"String \"a\"", "String \"\""}));
    // Numbers are split as text, so 123 cut at "2" gives "1" and "3".
    EXPECT_EQ(split({I(123), I(2)}), QStringList({"String \"1\"", "String \"3\""}));
    CheckCalls(caller, {
        {"Split", {N()}, Err(94)},
        {"Split", {S("a"), S(","), I(-2)}, Err(5)},
    });
}

TEST(ArrayFunctions, JoinAndFilterWorkOnOneDimension) {
    const Variant words = MakeArray({S("apple"), S("Banana"), S("cherry")});
    BuiltinCaller caller;
    // Join uses a blank when no separator is given and joins Empty as "". An array with two
    // dimensions gives error 5, and a Null element gives error 94.
    CheckCalls(caller, {
        {"Join", {words}, S("apple Banana cherry")},
        {"Join", {words, S(", ")}, S("apple, Banana, cherry")},
        {"Join", {MakeArray({I(1), E(), D(2.5)}), S("-")}, S("1--2.5")},
        {"Join", {MakeArray({})}, S("")},
        {"Join", {S("abc")}, Err(13)},
        {"Join", {Variant(ArrayData::Create({{0, 2}, {0, 2}}))}, Err(5)},
        {"Join", {MakeArray({N()})}, Err(94)},
        {"Filter", {words, N()}, Err(94)},
        {"Filter", {S("abc"), S("a")}, Err(13)},
    });
    // Filter keeps the elements that contain the text, matching by case. The third argument False
    // keeps those that do not contain it, a fourth argument of 1 ignores case, and no match gives
    // an empty array.
    const auto filter = [&](std::vector<Variant> args) { return ElementsOf(caller.Value("Filter", std::move(args))); };
    EXPECT_EQ(filter({words, S("an")}), QStringList({"String \"Banana\""}));
    EXPECT_EQ(filter({words, S("a"), B(false)}), QStringList({"String \"cherry\""}));
    EXPECT_EQ(filter({words, S("B"), B(true), I(1)}), QStringList({"String \"Banana\""}));
    EXPECT_EQ(filter({words, S("zzz")}), QStringList());
}

// CInt(2.5) gives 2, CCur keeps four decimals so 1.23456 becomes 1.2346, and CByte(256) gives
// error 6.
TEST(ConversionFunctions, CallTheConversionsByName) {
    CheckCalls({
        {"CInt", {D(2.5)}, I(2)},
        {"CLng", {S("70000")}, L(70000)},
        {"CByte", {I(256)}, Err(6)},
        {"CBool", {S("true")}, B(true)},
        {"CDbl", {S("1.5")}, D(1.5)},
        {"CSng", {D(0.5)}, Sg(0.5f)},
        {"CCur", {D(1.23456)}, Cy(1.2346)},
        {"CStr", {D(0.5)}, S("0.5")},
        {"CStr", {N()}, Err(94)},
        {"CDate", {I(2)}, Dt(2)},
        {"CDate", {S("nonsense")}, Err(13)},
    });
}

// All rows share one locale state and run in order, and SetLocale returns the id it replaces. This
// is how the table shows that "en-us" selects 1033 and "ru" selects 1049. Under 1049 the decimal
// separator is a comma, both in CStr and in CDbl. SetLocale 0 gives 1033 here. An unknown id or
// name gives error 5 and leaves the locale unchanged.
TEST(LocaleFunctions, SetLocaleChangesConversionsAndReturnsThePrevious) {
    ScopedLocale restore(LocaleInfo::English());
    CheckCalls({
        {"GetLocale", {}, L(1033)},
        {"SetLocale", {L(1049)}, L(1033)},
        {"GetLocale", {}, L(1049)},
        {"CStr", {D(1.5)}, S("1,5")},
        {"CDbl", {S("2,5")}, D(2.5)},
        {"SetLocale", {S("en-us")}, L(1049)},
        {"CStr", {D(1.5)}, S("1.5")},
        {"SetLocale", {S("ru")}, L(1033)},
        {"SetLocale", {L(0)}, L(1049)},
        {"GetLocale", {}, L(1033)},
        {"SetLocale", {L(12345)}, Err(5)},
        {"SetLocale", {S("xx-yy")}, Err(5)},
        {"GetLocale", {}, L(1033)},
        {"ScriptEngine", {}, S("VBScript")},
        {"ScriptEngineMajorVersion", {}, L(5)},
    });
}

} // namespace
} // namespace storyloom::vbs::testing
