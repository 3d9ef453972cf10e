/*
 * Tests the Variant operator functions from operators.h directly, without a script: arithmetic,
 * concatenation, logical operators and comparison. Each binary row holds the operator's symbol,
 * used only in the failure message, a pointer to the function, two operands and an expected
 * Outcome. CheckBinary runs each row through Attempt, so a thrown script error is compared like a
 * value. The rows fix both the value and its subtype: a result that overflows moves to a wider
 * type, and the rows also set how Null and Empty behave and when strings are read as numbers.
 */
#include "platform/vbscript/operators.h"

#include "variant_test_helpers.h"

#include <vector>

namespace storyloom::vbs::testing {
namespace {

using BinaryFn = Variant (*)(const Variant&, const Variant&);

struct BinaryCase {
    const char* name;
    BinaryFn op;
    Variant a;
    Variant b;
    Outcome expected;
};

// Every row is checked even after a mismatch, so one run reports each failing case with its
// operands.
void CheckBinary(const std::vector<BinaryCase>& cases) {
    for (const BinaryCase& c : cases) {
        const Outcome actual = Attempt([&] { return c.op(c.a, c.b); });
        EXPECT_TRUE(Matches(actual, c.expected)) << c.name << "(" << Describe(c.a) << ", " << Describe(c.b) << ")";
    }
}

// Overflow promotes: Integer 32767+1 becomes Long, the largest Long +1 becomes Double, and Byte
// 200+100 becomes Integer. Empty added to a value keeps that value's subtype. Two strings join,
// but a string plus a number reads the string as a Double: " 1.5 " + True(-1) = 0.5. Null absorbs
// everything, True+True = -2, Single+Long gives Double, and Currency+Double stays Currency.
TEST(Operators, AdditionPromotesOnOverflowAndJoinsStrings) {
    CheckBinary({
        {"+", Add, I(1), I(2), I(3)},
        {"+", Add, I(32767), I(1), L(32768)},
        {"+", Add, L(2147483647), L(1), D(2147483648.0)},
        {"+", Add, By(1), By(2), By(3)},
        {"+", Add, By(200), By(100), I(300)},
        {"+", Add, E(), E(), I(0)},
        {"+", Add, E(), By(5), By(5)},
        {"+", Add, E(), L(7), L(7)},
        {"+", Add, E(), S("a"), S("a")},
        {"+", Add, S("a"), S("b"), S("ab")},
        {"+", Add, S("1"), I(2), D(3)},
        {"+", Add, S(" 1.5 "), B(true), D(0.5)},
        {"+", Add, S("abc"), I(1), Err(13)},
        {"+", Add, N(), I(1), N()},
        {"+", Add, S("x"), N(), N()},
        {"+", Add, B(true), B(true), I(-2)},
        {"+", Add, Sg(1.5f), I(1), Sg(2.5f)},
        {"+", Add, Sg(1.5f), L(1), D(2.5)},
        {"+", Add, Cy(1.5), D(1), Cy(2.5)},
        {"+", Add, Dt(1), I(1), Dt(2)},
        {"+", Add, D(1e308), D(1e308), Err(6)},
    });
}

// Date minus Date gives Double 3.5, while Date minus Integer stays Date. "" cannot be read as a
// number, so it gives 13. Byte 1-2 becomes Integer -1 because Byte has no negatives. Currency
// times Integer stays Currency, but Currency times Double becomes Double. 9e14*100 overflows
// Currency with error 6.
TEST(Operators, SubtractionAndMultiplication) {
    CheckBinary({
        {"-", Subtract, Dt(5.5), Dt(2), D(3.5)},
        {"-", Subtract, Dt(5), I(1), Dt(4)},
        {"-", Subtract, S("5"), S("2"), D(3)},
        {"-", Subtract, S(""), I(0), Err(13)},
        {"-", Subtract, I(-32768), I(1), L(-32769)},
        {"-", Subtract, By(1), By(2), I(-1)},
        {"-", Subtract, L(-2147483647 - 1), L(1), D(-2147483649.0)},
        {"*", Multiply, I(200), I(200), L(40000)},
        {"*", Multiply, L(65536), L(65536), D(4294967296.0)},
        {"*", Multiply, By(16), By(16), I(256)},
        {"*", Multiply, Cy(2), I(3), Cy(6)},
        {"*", Multiply, Cy(2), D(1.5), D(3)},
        {"*", Multiply, Cy(1.5), Cy(1.5), Cy(2.25)},
        {"*", Multiply, Cy(900000000000000.0), I(100), Err(6)},
        {"*", Multiply, S("2"), I(3), D(6)},
        {"*", Multiply, N(), E(), N()},
    });
}

// 1/0 gives 11, but 0/0 and Empty/Empty give 6. Integer division rounds its operands half to even
// first: 7.5→8 gives 4 and 6.5→6 gives 3, as Long. It truncates toward zero, so -7\2 = -3.
// -32768\-1 promotes to Long. The sign of Mod follows the dividend: -7 Mod 3 = -1 and 7 Mod -3 =
// 1. Power always gives Double; a negative base with a fractional exponent and 0^-1 give 5.
TEST(Operators, DivisionIntegerDivisionModAndPower) {
    CheckBinary({
        {"/", Divide, I(1), I(2), D(0.5)},
        {"/", Divide, I(1), I(0), Err(11)},
        {"/", Divide, I(0), I(0), Err(6)},
        {"/", Divide, E(), E(), Err(6)},
        {"/", Divide, Sg(1), I(2), Sg(0.5f)},
        {"/", Divide, Sg(1), L(2), D(0.5)},
        {"/", Divide, E(), I(4), D(0)},
        {"/", Divide, N(), I(0), N()},
        {"/", Divide, S("9"), S("3"), D(3)},
        {"\\", IntegerDivide, I(7), I(2), I(3)},
        {"\\", IntegerDivide, D(7.5), I(2), L(4)},
        {"\\", IntegerDivide, D(6.5), I(2), L(3)},
        {"\\", IntegerDivide, L(-7), I(2), L(-3)},
        {"\\", IntegerDivide, By(7), By(2), By(3)},
        {"\\", IntegerDivide, I(-32768), I(-1), L(32768)},
        {"\\", IntegerDivide, I(1), I(0), Err(11)},
        {"\\", IntegerDivide, I(1), E(), Err(11)},
        {"\\", IntegerDivide, D(3e10), I(2), Err(6)},
        {"Mod", Modulo, I(7), I(3), I(1)},
        {"Mod", Modulo, I(-7), I(3), I(-1)},
        {"Mod", Modulo, I(7), I(-3), I(1)},
        {"Mod", Modulo, D(5.5), I(2), L(0)},
        {"Mod", Modulo, I(5), I(0), Err(11)},
        {"Mod", Modulo, N(), I(0), N()},
        {"^", Power, I(2), I(10), D(1024)},
        {"^", Power, I(2), I(-1), D(0.5)},
        {"^", Power, I(-8), I(3), D(-512)},
        {"^", Power, I(-8), D(0.5), Err(5)},
        {"^", Power, I(0), I(-1), Err(5)},
        {"^", Power, I(10), I(400), Err(6)},
        {"^", Power, N(), I(2), N()},
    });
}

// A single Null acts as "", but Null & Null stays Null. Numbers join in text form and True joins
// as "True".
TEST(Operators, ConcatenationTreatsNullAsEmptyText) {
    CheckBinary({
        {"&", Concatenate, I(1), I(2), S("12")},
        {"&", Concatenate, N(), S("a"), S("a")},
        {"&", Concatenate, N(), N(), N()},
        {"&", Concatenate, E(), E(), S("")},
        {"&", Concatenate, B(true), S(""), S("True")},
        {"&", Concatenate, D(1.5), S("x"), S("1.5x")},
        {"&", Concatenate, D(-0.25), E(), S("-0.25")},
    });
}

// On numbers these operators work bit by bit: 12 And 10 is 1100 & 1010 = 1000 = 8, and 2.5 rounds
// to 2, so 2 And 3 = Long 2. Null yields Null only when the other operand cannot settle the
// answer: False And Null is False, but True And Null is Null. Eqv of 0 and 0 is -1 because every
// bit agrees.
TEST(Operators, LogicalOperatorsAreBitwiseOnNumbersAndKnowNull) {
    CheckBinary({
        {"And", And, B(true), B(false), B(false)},
        {"And", And, I(12), I(10), I(8)},
        {"And", And, By(5), By(3), By(1)},
        {"And", And, E(), E(), I(0)},
        {"And", And, B(true), I(3), I(3)},
        {"And", And, D(2.5), I(3), L(2)},
        {"And", And, S("abc"), I(1), Err(13)},
        {"And", And, S("True"), B(true), B(true)},
        {"And", And, N(), B(false), B(false)},
        {"And", And, N(), B(true), N()},
        {"And", And, N(), I(0), I(0)},
        {"Or", Or, L(12), I(3), L(15)},
        {"Or", Or, N(), B(true), B(true)},
        {"Or", Or, N(), B(false), N()},
        {"Xor", Xor, I(5), I(3), I(6)},
        {"Xor", Xor, N(), B(true), N()},
        {"Eqv", Eqv, B(true), B(true), B(true)},
        {"Eqv", Eqv, I(0), I(0), I(-1)},
        {"Imp", Imp, B(false), N(), B(true)},
        {"Imp", Imp, N(), B(true), B(true)},
        {"Imp", Imp, B(true), N(), N()},
        {"Imp", Imp, B(true), B(false), B(false)},
    });
    // For Not, Byte 0 stays Byte as 255, Empty gives Integer -1, and 1.6 rounds to 2 so Not 2 is
    // Long -3.
    struct {
        Variant in;
        Outcome expected;
    } nots[] = {
        {B(true), B(false)}, {I(0), I(-1)},  {N(), N()},           {E(), I(-1)},
        {By(0), By(255)},    {L(0), L(-1)},  {D(1.6), L(-3)},      {S("x"), Err(13)},
    };
    for (const auto& c : nots)
        EXPECT_TRUE(Matches(Attempt([&] { return Not(c.in); }), c.expected)) << "Not " << Describe(c.in);
}

// Negating the smallest Integer or Long leaves its range, so the result moves up one type. A
// negated Byte becomes Integer and a string becomes Double.
TEST(Operators, NegationPromotesTheSmallestValues) {
    struct {
        Variant in;
        Outcome expected;
    } cases[] = {
        {I(-32768), L(32768)}, {L(-2147483647 - 1), D(2147483648.0)}, {E(), I(0)}, {B(true), I(1)},
        {By(5), I(-5)},        {S("3"), D(-3)},                        {N(), N()},  {Cy(1.5), Cy(-1.5)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Matches(Attempt([&] { return Negate(c.in); }), c.expected)) << "-" << Describe(c.in);
}

// The literals flags mark which operand was written as a literal, and this decides mixed
// number/string comparisons. With no literal, a number is less than any string. When the number is
// the literal, the string is read as a number, so "10" > 9. When the string is the literal, the
// number is written as text, so "10" < "9". D(0.1) is Less because 0.1f widened to Double is
// slightly above it.
TEST(Operators, ComparisonFollowsTheSubtypeRules) {
    struct {
        Variant a;
        Variant b;
        unsigned literals;
        Comparison expected;
    } cases[] = {
        {I(1), I(2), kNoLiteral, Comparison::Less},
        {S("a"), S("b"), kNoLiteral, Comparison::Less},
        {S("a"), S("B"), kNoLiteral, Comparison::Greater}, // by character code
        {E(), I(0), kNoLiteral, Comparison::Equal},
        {E(), S(""), kNoLiteral, Comparison::Equal},
        {E(), E(), kNoLiteral, Comparison::Equal},
        {N(), N(), kNoLiteral, Comparison::Null},
        {I(5), S("1"), kNoLiteral, Comparison::Less},      // a number is less than a string
        {S("1"), I(1), kNoLiteral, Comparison::Greater},
        {I(1), S("1"), kLeftLiteral, Comparison::Equal},   // the string is read as a number
        {S("10"), I(9), kRightLiteral, Comparison::Greater},
        {S("10"), I(9), kLeftLiteral, Comparison::Less},   // the number is written as text
        {B(true), S("True"), kRightLiteral, Comparison::Equal},
        {D(0.1), Sg(0.1f), kNoLiteral, Comparison::Less},
        {B(true), I(-1), kNoLiteral, Comparison::Equal},
        {Cy(1.5), D(1.5), kNoLiteral, Comparison::Equal},
        {L(2147483647), D(2147483647.5), kNoLiteral, Comparison::Less},
    };
    for (const auto& c : cases) {
        const Comparison actual = Compare(c.a, c.b, c.literals);
        EXPECT_EQ(int(actual), int(c.expected)) << Describe(c.a) << " vs " << Describe(c.b);
    }
    // With the number as the literal, "abc" must be read as a number and fails with 13.
    EXPECT_TRUE(Matches(Attempt([] { return Variant::Boolean(Compare(S("abc"), I(1), kRightLiteral) == Comparison::Equal); }),
                        Err(13)));
    // With the flag set, strings that differ only in case compare equal (0).
    EXPECT_EQ(CompareStrings(QStringLiteral("abc"), QStringLiteral("ABC"), true), 0);
    EXPECT_TRUE(Matches(CompareWith(CompareOperator::LessEqual, I(2), I(2)), B(true)));
    // A Null operand makes the comparison Null rather than False.
    EXPECT_TRUE(Matches(CompareWith(CompareOperator::NotEqual, N(), I(2)), N()));
}

} // namespace
} // namespace storyloom::vbs::testing
