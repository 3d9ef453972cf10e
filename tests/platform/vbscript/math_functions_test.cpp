/*
 * Tests the numeric built-ins (Abs, Int, Fix, Round, Sgn, the elementary functions, Hex, Oct, RGB,
 * Rnd and Randomize) through table rows of function name, arguments and an expected Variant or
 * error number. The expected values fix the result subtype as well as the number: whole-number
 * functions keep the input subtype until the result no longer fits. The random tests keep one
 * BuiltinCaller for all their calls, because Rnd carries state from one call to the next.
 */
#include "builtin_test_helpers.h"

#include <cmath>

namespace storyloom::vbs::testing {
namespace {

// Abs of the smallest Integer, -32768, has no Integer result, so it becomes Long 32768; the
// smallest Long becomes a Double. Strings become Double, True (-1) gives Integer 1, Empty gives
// Integer 0, and Null passes through.
TEST(MathFunctions, WholePartsKeepTheSubtype) {
    // Int rounds toward minus infinity and Fix toward zero, so -8.4 gives -9 and -8. Currency,
    // Byte and Date keep their subtype; for example, Date 1.75 gives Date 1.
    CheckCalls({
        {"Abs", {I(-5)}, I(5)},
        {"Abs", {I(-32768)}, L(32768)},
        {"Abs", {L(-2147483647 - 1)}, D(2147483648.0)},
        {"Abs", {D(-2.5)}, D(2.5)},
        {"Abs", {Sg(-1.5f)}, Sg(1.5f)},
        {"Abs", {Cy(-3.25)}, Cy(3.25)},
        {"Abs", {S("-4")}, D(4)},
        {"Abs", {B(true)}, I(1)},
        {"Abs", {E()}, I(0)},
        {"Abs", {N()}, N()},
        {"Abs", {S("x")}, Err(13)},
        {"Int", {D(-8.4)}, D(-9)},
        {"Fix", {D(-8.4)}, D(-8)},
        {"Int", {D(8.9)}, D(8)},
        {"Fix", {Cy(-1.5)}, Cy(-1)},
        {"Int", {Cy(-1.5)}, Cy(-2)},
        {"Int", {I(7)}, I(7)},
        {"Int", {By(7)}, By(7)},
        {"Int", {Dt(1.75)}, Dt(1)},
        {"Fix", {N()}, N()},
        {"Int", {S("2.5")}, D(2)},
    });
}

// Halves go to the even neighbour: 2.5→2, 3.5→4, -2.5→-2, and at two places 0.125→0.12 and
// 0.375→0.38. The Double nearest 2.675 lies just below it, yet the result is 2.68. Negative digit
// counts give error 5; Null digits give 94.
TEST(MathFunctions, RoundGoesHalfToEven) {
    CheckCalls({
        {"Round", {D(2.5)}, D(2)},
        {"Round", {D(3.5)}, D(4)},
        {"Round", {D(-2.5)}, D(-2)},
        {"Round", {D(2.51)}, D(3)},
        {"Round", {D(1.2345), I(2)}, D(1.23)},
        {"Round", {D(0.125), I(2)}, D(0.12)},
        {"Round", {D(0.375), I(2)}, D(0.38)},
        {"Round", {D(2.675), I(2)}, D(2.68)},
        {"Round", {D(1.5), I(0)}, D(2)},
        {"Round", {Sg(2.5f)}, Sg(2.0f)},
        {"Round", {I(3)}, I(3)},
        {"Round", {Cy(2.345), I(2)}, Cy(2.34)},
        {"Round", {S("4.5")}, D(4)},
        {"Round", {N()}, N()},
        {"Round", {D(1.5), I(-1)}, Err(5)},
        {"Round", {D(1.5), N()}, Err(94)},
    });
}

// Sgn always answers with an Integer and, unlike Abs, rejects Null with 94. Sqr and Log outside
// their domain give 5, and Exp(1000) overflows with 6.
TEST(MathFunctions, SignAndElementaryFunctions) {
    CheckCalls({
        {"Sgn", {D(-0.5)}, I(-1)},
        {"Sgn", {I(0)}, I(0)},
        {"Sgn", {S("7")}, I(1)},
        {"Sgn", {E()}, I(0)},
        {"Sgn", {N()}, Err(94)},
        {"Sqr", {I(16)}, D(4)},
        {"Sqr", {I(-1)}, Err(5)},
        {"Log", {I(1)}, D(0)},
        {"Log", {I(0)}, Err(5)},
        {"Exp", {I(0)}, D(1)},
        {"Exp", {I(1000)}, Err(6)},
        {"Atn", {I(0)}, D(0)},
        {"Cos", {I(0)}, D(1)},
        {"Sin", {I(0)}, D(0)},
        {"Tan", {I(0)}, D(0)},
        {"Sin", {N()}, Err(94)},
        {"Cos", {S("abc")}, Err(13)},
    });
    BuiltinCaller caller;
    // Atn(1)*4 must come within 1e-12 of pi, which checks precision rather than exact equality.
    EXPECT_NEAR(caller.Value("Atn", {I(1)}).AsDouble() * 4, M_PI, 1e-12);
}

// Negative values are written in the subtype's width: Integer -1 is FFFF and Long -1 is FFFFFFFF.
// Doubles round half to even first, so 10.5→10 (A) and 11.5→12 (C). 3e10 is too large and gives 6.
// Oct of Integer -1 is 177777, 16 bits in octal.
TEST(MathFunctions, HexAndOctWriteTheSubtypesWidth) {
    CheckCalls({
        {"Hex", {I(255)}, S("FF")},
        {"Hex", {I(-1)}, S("FFFF")},
        {"Hex", {L(-1)}, S("FFFFFFFF")},
        {"Hex", {L(65536)}, S("10000")},
        {"Hex", {By(255)}, S("FF")},
        {"Hex", {D(10.5)}, S("A")},
        {"Hex", {D(11.5)}, S("C")},
        {"Hex", {S("255")}, S("FF")},
        {"Hex", {E()}, S("0")},
        {"Hex", {N()}, N()},
        {"Hex", {D(3e10)}, Err(6)},
        {"Oct", {I(8)}, S("10")},
        {"Oct", {I(-1)}, S("177777")},
        {"Hex", {S("abc")}, Err(13)},
    });
}

// Red sits in the low byte, green is multiplied by 256 and blue by 65536, giving a Long. 300
// clamps to 255, so (300,1,2) gives 255+256+131072 = 131583. A negative part gives 5; two
// arguments give 450.
TEST(MathFunctions, RgbClampsEachPartAndRejectsNegatives) {
    CheckCalls({
        {"RGB", {I(255), I(0), I(0)}, L(255)},
        {"RGB", {I(0), I(255), I(0)}, L(65280)},
        {"RGB", {I(0), I(0), I(255)}, L(16711680)},
        {"RGB", {I(300), I(1), I(2)}, L(255 + 256 + 2 * 65536)},
        {"RGB", {I(-1), I(0), I(0)}, Err(5)},
        {"RGB", {I(0), I(0)}, Err(450)},
    });
}

// Values depend on call order, so every call goes through the one caller.
TEST(RandomFunctions, FollowTheOriginalSequence) {
    BuiltinCaller caller;
    // Without Randomize the sequence starts the same in every run.
    const float first[] = {0.7055475f, 0.533424f, 0.5795186f};
    // Rnd returns Singles, hence the 1e-6 tolerance.
    for (float expected : first) EXPECT_NEAR(caller.Value("Rnd").AsSingle(), expected, 1e-6);
    // Rnd(0) repeats the last number; a negative number reseeds.
    EXPECT_NEAR(caller.Value("Rnd", {I(0)}).AsSingle(), 0.5795186f, 1e-6);
    // Each Rnd(-1) restarts from the same point, so two calls in a row give equal values.
    EXPECT_NEAR(caller.Value("Rnd", {I(-1)}).AsSingle(), 0.224007f, 1e-6);
    EXPECT_NEAR(caller.Value("Rnd", {I(-1)}).AsSingle(), 0.224007f, 1e-6);
    EXPECT_EQ(caller.Value("Rnd").Type(), VarType::Single);
    EXPECT_TRUE(Matches(caller.Call("Rnd", {N()}), Err(94)));
}

// The lambda first resets the generator with Rnd(-1), so both seed-42 runs start from the same
// state whatever earlier calls left behind.
TEST(RandomFunctions, RandomizeWithASeedRepeatsTheSequence) {
    BuiltinCaller caller;
    const auto sequence = [&](const Variant& seed) {
        caller.Call("Rnd", {I(-1)});
        caller.Call("Randomize", {seed});
        std::vector<float> values;
        for (int i = 0; i < 5; ++i) values.push_back(caller.Value("Rnd").AsSingle());
        return values;
    };
    const std::vector<float> a = sequence(I(42));
    EXPECT_EQ(sequence(I(42)), a);
    EXPECT_NE(sequence(I(43)), a);
    for (float v : a) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    // Randomize with no argument must succeed; its values are not checked.
    EXPECT_EQ(caller.Call("Randomize").error, 0);
}

} // namespace
} // namespace storyloom::vbs::testing
