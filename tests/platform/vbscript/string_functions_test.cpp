/*
 * Calls the string built-ins by name through CheckCalls tables, where each row gives the function
 * name, its arguments and either the expected value or Err(n) for the error number it should
 * raise. The cases cover Null and Empty arguments, out-of-range positions and counts, optional
 * start and compare arguments, and numbers passed where text is expected. One test keeps a single
 * BuiltinCaller and changes the ANSI code page held in its context between two tables, so later
 * rows see the new page.
 */
#include "platform/vbscript/ansi_code_page.h"
#include "builtin_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// Null passes through Len, Left and Mid, but Null as a length gives error 94. Numbers are measured
// as their text, so Len(123) is 3 and Right(12.5, 2) is ".5". LenB counts two per character, so
// "abc" gives 6. Mid accepts a start past the end and returns "", but a start of 0 or a negative
// length gives error 5. Calling Mid with too few arguments gives error 450.
TEST(StringFunctions, LengthsAndPieces) {
    CheckCalls({
        {"Len", {S("hello")}, L(5)},
        {"Len", {I(123)}, L(3)},
        {"Len", {E()}, L(0)},
        {"Len", {N()}, N()},
        {"LenB", {S("abc")}, L(6)},
        {"Left", {S("hello"), I(2)}, S("he")},
        {"Left", {S("hello"), I(99)}, S("hello")},
        {"Left", {S("hello"), I(-1)}, Err(5)},
        {"Left", {N(), I(2)}, N()},
        {"Left", {S("hello"), N()}, Err(94)},
        {"Right", {S("hello"), I(3)}, S("llo")},
        {"Right", {D(12.5), I(2)}, S(".5")},
        {"Mid", {S("hello"), I(2)}, S("ello")},
        {"Mid", {S("hello"), I(2), I(3)}, S("ell")},
        {"Mid", {S("hello"), I(9)}, S("")},
        {"Mid", {S("hello"), I(0)}, Err(5)},
        {"Mid", {S("hello"), I(1), I(-1)}, Err(5)},
        {"Mid", {N(), I(1)}, N()},
        {"Mid", {S("hello")}, Err(450)},
        {"Len", {Variant(ArrayData::FromValues({}))}, Err(13)},
    });
}

// Byte positions count two per character. LeftB("abc", 4) therefore keeps two characters, and
// InStrB finds "c", the third character, at byte 2*3-1 = 5. ChrB(256) gives error 5.
TEST(StringFunctions, ByteFunctionsCountTwoBytesACharacter) {
    CheckCalls({
        {"LeftB", {S("abc"), I(4)}, S("ab")},
        {"RightB", {S("abc"), I(2)}, S("c")},
        {"MidB", {S("abc"), I(3), I(2)}, S("b")},
        {"InStrB", {S("abc"), S("c")}, L(5)},
        {"InStrB", {S("abc"), S("z")}, L(0)},
        {"AscB", {S("A")}, I(65)},
        {"ChrB", {I(65)}, S("A")},
        {"ChrB", {I(256)}, Err(5)},
    });
}

// When the first argument is numeric it is the start, and the two strings follow. A fourth
// argument of 1 ignores case, while 2 is rejected with error 5. An empty search string matches at
// the start position, and searching in "" returns 0. A string where the start belongs gives error
// 13. Two numbers are searched as text, so "2" is found at position 2 of "12".
TEST(StringFunctions, InStrTakesAnOptionalStartAndCompareMode) {
    CheckCalls({
        {"InStr", {S("abcabc"), S("c")}, L(3)},
        {"InStr", {I(4), S("abcabc"), S("c")}, L(6)},
        {"InStr", {I(7), S("abcabc"), S("c")}, L(0)},
        {"InStr", {S("abc"), S("B")}, L(0)},
        {"InStr", {I(1), S("abc"), S("B"), I(1)}, L(2)},
        {"InStr", {I(1), S("abc"), S("B"), I(2)}, Err(5)},
        {"InStr", {S("abc"), S("")}, L(1)},
        {"InStr", {I(3), S("abc"), S("")}, L(3)},
        {"InStr", {S(""), S("a")}, L(0)},
        {"InStr", {N(), S("a")}, N()},
        {"InStr", {S("a"), N()}, N()},
        {"InStr", {N(), S("a"), S("a")}, Err(94)},
        {"InStr", {I(0), S("a"), S("a")}, Err(5)},
        {"InStr", {S("x"), S("abc"), S("b")}, Err(13)},
        {"InStr", {I(12), I(2)}, L(2)},
    });
}

// The third argument is the last position where a match may end. With a start of 3, "bc" is found
// at 2, because it ends at 3; with a start of 2 it is not found. A start of -1 means the whole
// string, a start past the end returns 0, and 0 or anything below -1 gives error 5.
TEST(StringFunctions, InStrRevSearchesBackwardsFromStart) {
    CheckCalls({
        {"InStrRev", {S("abcabc"), S("c")}, L(6)},
        {"InStrRev", {S("abcabc"), S("c"), I(5)}, L(3)},
        {"InStrRev", {S("abcabc"), S("bc"), I(2)}, L(0)},
        {"InStrRev", {S("abcabc"), S("bc"), I(3)}, L(2)},
        {"InStrRev", {S("abcabc"), S("C"), I(-1), I(1)}, L(6)},
        {"InStrRev", {S("abc"), S("c"), I(9)}, L(0)},
        {"InStrRev", {S("abc"), S(""), I(2)}, L(2)},
        {"InStrRev", {S("abc"), S("c"), I(0)}, Err(5)},
        {"InStrRev", {S("abc"), S("c"), I(-2)}, Err(5)},
        {"InStrRev", {N(), S("c")}, N()},
    });
}

// When a start is given, the result is only the text from that start onward, with the replacements
// made. Replace("abcabc", "a", "x", 3) is therefore "cxbc", and a start past the end gives "". A
// count of 0 replaces nothing and -1 replaces all, and a compare mode of 1 ignores case. Matches
// do not overlap, so "aaa" with "aa"→"a" gives "aa". Numbers are used as text: 121 with 1→3 gives
// "323".
TEST(StringFunctions, ReplaceReturnsTheTailFromStart) {
    CheckCalls({
        {"Replace", {S("abcabc"), S("b"), S("X")}, S("aXcaXc")},
        {"Replace", {S("abcabc"), S("b"), S("")}, S("acac")},
        {"Replace", {S("abcabc"), S("a"), S("x"), I(3)}, S("cxbc")},
        {"Replace", {S("abcabc"), S("b"), S("X"), I(1), I(1)}, S("aXcabc")},
        {"Replace", {S("abcabc"), S("b"), S("X"), I(1), I(0)}, S("abcabc")},
        {"Replace", {S("aBcAbc"), S("b"), S("X"), I(1), I(-1), I(1)}, S("aXcAXc")},
        {"Replace", {S("aaa"), S("aa"), S("a")}, S("aa")},
        {"Replace", {S("abc"), S(""), S("X")}, S("abc")},
        {"Replace", {S("abc"), S("a"), S("X"), I(9)}, S("")},
        {"Replace", {S(""), S("a"), S("X")}, S("")},
        {"Replace", {N(), S("a"), S("X")}, Err(94)},
        {"Replace", {S("abc"), N(), S("X")}, Err(94)},
        {"Replace", {S("abc"), S("a"), S("X"), I(0)}, Err(5)},
        {"Replace", {S("abc"), S("a"), S("X"), I(1), I(-2)}, Err(5)},
        {"Replace", {I(121), I(1), I(3)}, S("323")},
    });
}

// Trim removes only spaces and leaves tabs. String repeats the first character of a string, or the
// character of a code; a code above 255 wraps, so 65 + 256 still gives "A". An empty string or a
// negative count gives error 5. Unlike UCase, StrReverse rejects Null with error 94.
TEST(StringFunctions, CaseTrimmingAndRepetition) {
    CheckCalls({
        {"UCase", {S("abc Где")}, S("ABC ГДЕ")},
        {"LCase", {S("ABC")}, S("abc")},
        {"UCase", {N()}, N()},
        {"Trim", {S("  a b  ")}, S("a b")},
        {"Trim", {S("\ta\t")}, S("\ta\t")},
        {"Trim", {S("   ")}, S("")},
        {"LTrim", {S("  a  ")}, S("a  ")},
        {"RTrim", {S("  a  ")}, S("  a")},
        {"Trim", {N()}, N()},
        {"Space", {I(3)}, S("   ")},
        {"Space", {I(-1)}, Err(5)},
        {"String", {I(3), S("xyz")}, S("xxx")},
        {"String", {I(3), I(65)}, S("AAA")},
        {"String", {I(2), I(65 + 256)}, S("AA")},
        {"String", {I(3), S("")}, Err(5)},
        {"String", {I(-1), S("a")}, Err(5)},
        {"String", {I(3), N()}, N()},
        {"String", {N(), S("a")}, Err(94)},
        {"StrReverse", {S("abc")}, S("cba")},
        {"StrReverse", {N()}, Err(94)},
    });
}

// A binary comparison orders by character code, so "a" comes after "A". Mode 1 ignores case, mode
// 3 gives error 5, and the number 10 compares equal to the text "10".
TEST(StringFunctions, StrCompOrdersByCodeOrIgnoringCase) {
    CheckCalls({
        {"StrComp", {S("a"), S("b")}, I(-1)},
        {"StrComp", {S("b"), S("a")}, I(1)},
        {"StrComp", {S("a"), S("A")}, I(1)},
        {"StrComp", {S("a"), S("A"), I(1)}, I(0)},
        {"StrComp", {S("a"), N()}, N()},
        {"StrComp", {S("a"), S("a"), I(3)}, Err(5)},
        {"StrComp", {I(10), S("10")}, I(0)},
    });
}

// Asc and Chr map through the ANSI code page held in the caller's context, while AscW and ChrW use
// the character's own code. Asc(5) reads the text "5". AscW returns an Integer, and ChrW(-1) gives
// back the character whose AscW is -1; ChrW(65536) gives error 5.
TEST(StringFunctions, CharacterCodesFollowTheAnsiCodePage) {
    BuiltinCaller caller;
    CheckCalls(caller, {
        {"Asc", {S("A")}, I(65)},
        {"Asc", {S("")}, Err(5)},
        {"Asc", {N()}, Err(94)},
        {"Asc", {I(5)}, I(53)},
        {"Chr", {I(65)}, S("A")},
        {"Chr", {I(233)}, S("é")},
        {"Chr", {I(256)}, Err(5)},
        {"Chr", {I(-1)}, Err(5)},
        {"AscW", {S("Ж")}, I(0x416)},
        {"AscW", {S("\xEF\xBF\xBF")}, I(-1)},
        {"ChrW", {L(0x416)}, S("Ж")},
        {"ChrW", {L(-1)}, S("\xEF\xBF\xBF")},
        {"ChrW", {L(65536)}, Err(5)},
    });
    // From here on, Chr and Asc on this same caller use the new page. A character that has no code
    // in the page, such as "中", gives 63.
    caller.context().State<AnsiCodePage>().name = "windows-1251";
    CheckCalls(caller, {
        {"Chr", {I(192)}, S("А")},
        {"Asc", {S("Я")}, I(223)},
        {"Asc", {S("€")}, I(136)},
        {"Asc", {S("中")}, I(63)},
        {"String", {I(2), I(200)}, S("ИИ")},
    });
}

// Escape keeps letters, digits and @*_+-./ as they are. It writes other codes below 256 as %XX and
// larger codes as %uXXXX. Unescape leaves malformed sequences such as %zz, a lone %4 or a short
// %u04 untouched.
TEST(StringFunctions, EscapeAndUnescapeRoundTrip) {
    CheckCalls({
        {"Escape", {S("a b&c/d.e@f*g_h+i-j")}, S("a%20b%26c/d.e@f*g_h+i-j")},
        {"Escape", {S("é Ж")}, S("%E9%20%u0416")},
        {"Escape", {N()}, N()},
        {"Unescape", {S("a%20b%u0416%zz%4")}, S("a bЖ%zz%4")},
        {"Unescape", {S("%u04")}, S("%u04")},
    });
}

} // namespace
} // namespace storyloom::vbs::testing
