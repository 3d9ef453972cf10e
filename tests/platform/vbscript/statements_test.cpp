// The statements of the language, each with its edge cases, run through the
// engine and observed with Echo.

#include "script_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// Each case runs in a fresh ScriptRun, so variables start Empty; the expected text joins Echo
// lines with "|" and each line's arguments with blanks. Hex literals show the expected widths:
// &HFFFF prints -1 and &H8000 prints -32768, while &HFFFF& is a Long. In the precedence cases, -2
// ^ 2 gives -4, and 1 & 2 + 3 gives "15" because + is done before &. Null concatenates as nothing,
// 5 Eqv 5 gives the number -1, and -32768 is a Long, as 32768 alone is.
TEST(Lexing, TokensOfTheLanguage) {
    CheckScripts({
        {"ECHO 1 + 2 ' a comment", "3"},
        {"Echo 1 : Rem another comment\nREM whole line\nEcho 2", "1|2"},
        {"Echo 1 + _\n  2 + _\n  3", "6"},
        {"x = 1 : y = 2 : Echo x + y", "3"},
        {"Echo \"say \"\"hi\"\"\"", "say \"hi\""},
        {"Echo &HFF, &H10&, &O17, &HFFFF, &H8000, &HFFFFFFFF", "255 16 15 -1 -32768 -1"},
        {"Echo TypeName(&HFFFF&), TypeName(32767), TypeName(32768), TypeName(2147483648)",
         "Long Integer Long Double"},
        {"Echo 1.5E3, .5, 1e-2, TypeName(1.0)", "1500 0.5 0.01 Double"},
        {"Echo Year(#1/15/2001#), Month(#1/15/2001#), TypeName(#12:30:00 PM#)", "2001 1 Date"},
        {"[my var] = 4 : Echo [my var] * 2", "8"},
        {"MyVar = 3 : Echo myvar + MYVAR", "6"},
        {"Echo -2 ^ 2, 2 ^ -1, -32768, TypeName(-32768)", "-4 0.5 -32768 Long"},
        {"Echo 7 \\ 2, 7 Mod 3, 2 * 3 + 4, 2 + 3 * 4, (2 + 3) * 4", "3 1 10 14 20"},
        {"Echo 1 & 2 + 3, \"a\" & Null & \"b\"", "15 ab"},
        {"Echo Not 1 = 2, 1 < 2 And 2 < 3, True Xor True, False Imp False, 5 Eqv 5", "True True False True -1"},
        {"x = 1\r\nEcho x\rEcho x + 1", "1|2"},
        {"\xEF\xBB\xBF" "Echo \"bom\"", "bom"},
    });
}

// Assignment copies values. After b = a on an array, writing b(0) leaves a(0) at 1. Appending with
// s = s & ... must leave the text held by t unchanged. Assigning to a constant gives error 501,
// and indexing a scalar as if it were an array gives error 13.
TEST(Statements, DimConstAndAssignment) {
    CheckScripts({
        {"Dim a, b : a = 1 : b = a : a = 2 : Echo a, b", "2 1"},
        {"Const Pi = 3.14, Name = \"x\" : Echo Pi, Name", "3.14 x"},
        {"Const Neg = -5 : Echo Neg", "-5"},
        {"Const A = 1 : A = 2", "error 501"},
        {"Let x = 5 : Echo x", "5"},
        {"Dim a(2, 3) : a(2, 3) = \"z\" : Echo UBound(a, 1), UBound(a, 2), a(2, 3)", "2 3 z"},
        {"Dim a(2) : a(3) = 1", "error 9"},
        {"Dim a : a = Array(1, 2) : b = a : b(0) = 9 : Echo a(0), b(0)", "1 9"},
        {"Public p : Private q : p = 1 : q = 2 : Echo p + q", "3"},
        {"x = 5 : x(0) = 1", "error 13"},
        // Appending in place must not change other holders of the text.
        {"s = \"ab\" : t = s : s = s & \"c\" : s = s & s : Echo s, t", "abcabc ab"},
        {"n = 5 : n = n & \"x\" : m = Null : m = m & Null : Echo n, IsNull(m)", "5x True"},
        {"s = \"a\" : s = s & 1.5 & True : Echo s", "a1.5True"},
    });
}

// ReDim without Preserve empties the old elements. Preserve may change only the last dimension;
// growing the first gives error 9. An array declared with a size, as in Dim a(3), cannot be
// ReDimmed (error 10). Erase empties a sized array's elements but keeps its bounds, while on a
// ReDim array it leaves an array with no bounds, so UBound then gives error 9. Dim a() gives an
// array with no elements: IsArray is True and For Each runs no pass.
TEST(Statements, ReDimAndErase) {
    CheckScripts({
        {"Dim a() : ReDim a(2) : a(2) = 7 : ReDim Preserve a(4) : Echo a(2), UBound(a)", "7 4"},
        {"ReDim a(1) : a(1) = 1 : ReDim a(3) : Echo IsEmpty(a(1)), UBound(a)", "True 3"},
        {"ReDim a(2, 2) : a(1, 1) = 5 : ReDim Preserve a(2, 4) : Echo a(1, 1), UBound(a, 2)", "5 4"},
        {"ReDim a(2, 2) : ReDim Preserve a(4, 2)", "error 9"},
        {"Dim a(3) : ReDim a(5)", "error 10"},
        {"Dim a(3) : a(1) = 5 : Erase a : Echo UBound(a), IsEmpty(a(1))", "3 True"},
        {"ReDim a(3) : Erase a : Echo IsArray(a) : Echo UBound(a)", "True|error 9"},
        {"Dim a() : Echo IsArray(a), TypeName(a) : a(0) = 1", "True Variant()|error 9"},
        {"Dim a() : ReDim Preserve a(1) : a(1) = 2 : Echo a(1)", "2"},
        {"Dim a() : For Each x In a : Echo x : Next : Echo \"none\"", "none"},
        {"Sub S\n ReDim x(2) : x(2) = 1 : Echo UBound(x)\nEnd Sub\nS", "2"},
        {"n = 4 : ReDim a(n) : Echo UBound(a)", "4"},
    });
}

// Null as a condition takes the Else branch, and a non-numeric string as a condition gives error
// 13. On a single line, every statement after Then, including those after a colon, belongs to the
// branch. A block If with no End If fails to compile with error 1014, so nothing is echoed.
TEST(Statements, If) {
    CheckScripts({
        {"If 1 < 2 Then Echo \"yes\" Else Echo \"no\"", "yes"},
        {"If 1 > 2 Then Echo \"yes\" Else Echo \"no\" : Echo \"more\"", "no|more"},
        {"If True Then Echo 1 : Echo 2", "1|2"},
        {"x = 3\nIf x = 1 Then\n Echo 1\nElseIf x = 3 Then\n Echo 3\nElse\n Echo 0\nEnd If", "3"},
        {"If Null Then Echo 1 Else Echo 2", "2"},
        {"If \"abc\" Then Echo 1", "error 13"},
        {"If 1 Then\nIf 0 Then\nEcho 1\nElse\nEcho 2\nEnd If\nEnd If", "2"},
        {"If 1 Then\nEcho 1", "error 1014"},
    });
}

// Case Null never matches a Null selector, while the string "5" matches Case 5. When no Case
// matches and there is no Case Else, execution simply continues after End Select.
TEST(Statements, SelectCase) {
    CheckScripts({
        {"x = 2\nSelect Case x\nCase 1\n Echo \"one\"\nCase 2, 3\n Echo \"two\"\nCase Else\n Echo \"else\"\nEnd Select",
         "two"},
        {"Select Case \"b\"\nCase \"a\" : Echo 1\nCase Else : Echo 9\nEnd Select", "9"},
        {"Select Case Null\nCase Null\n Echo 1\nCase Else\n Echo 2\nEnd Select", "2"},
        {"x = \"5\"\nSelect Case x\nCase 5\n Echo \"num\"\nEnd Select", "num"},
        {"Select Case 1\nCase 2\nEnd Select\nEcho \"none\"", "none"},
    });
}

// The counter ends one step past the limit: it is 4 after 1 To 3, and 32768 as a Long after 32766
// To 32767. 1 To 0 runs no pass and leaves i at 1, and changing i in the body changes the number
// of passes. For Each over a(1) still yields 1 and then 2 after a(1) = 9 inside the loop. Exit For
// leaves only the inner loop, and Exit Do works from inside a nested For. A stray Exit Do gives
// 1039, a stray Loop gives 1038, and a missing Next gives 1020.
TEST(Statements, Loops) {
    CheckScripts({
        {"For i = 1 To 3 : s = s & i : Next : Echo s, i", "123 4"},
        {"For i = 10 To 1 Step -3 : s = s & i & \",\" : Next : Echo s", "10,7,4,1,"},
        {"For i = 1 To 0 : Echo \"never\" : Next : Echo i", "1"},
        {"For i = 0 To 1 Step 0.5 : s = s & i & \" \" : Next : Echo s", "0 0.5 1 "},
        {"For i = 1 To 10 : If i = 3 Then Exit For\nNext : Echo i", "3"},
        {"For i = 32766 To 32767 : Next : Echo i, TypeName(i)", "32768 Long"},
        {"For i = 1 To 3 : i = i + 1 : Next : Echo i", "5"},
        {"For Each x In Array(1, 2, 3) : s = s + x : Next : Echo s", "6"},
        {"a = Array(1, 2) : For Each x In a : a(1) = 9 : s = s & x : Next : Echo s, a(1)", "12 9"},
        {"For Each x In 5 : Next", "error 451"},
        {"i = 0 : Do While i < 3 : i = i + 1 : Loop : Echo i", "3"},
        {"i = 0 : Do Until i >= 3 : i = i + 1 : Loop : Echo i", "3"},
        {"i = 5 : Do : i = i + 1 : Loop While i < 3 : Echo i", "6"},
        {"i = 0 : Do : i = i + 1 : Loop Until i = 4 : Echo i", "4"},
        {"i = 0 : Do : i = i + 1 : If i = 7 Then Exit Do\nLoop : Echo i", "7"},
        {"i = 0 : While i < 5 : i = i + 2 : Wend : Echo i", "6"},
        {"For i = 1 To 3 : For j = 1 To 3 : If j = 2 Then Exit For\nn = n + 1 : Next : Next : Echo n", "3"},
        {"Do : For i = 1 To 5 : If i = 2 Then Exit Do\nNext : Loop : Echo i", "2"},
        {"Exit Do", "error 1039"},
        {"Loop", "error 1038"},
        {"For i = 1 To 2\nEcho i", "error 1020"},
    });
}

// A leading dot refers to the With object, for a host Scripting.Dictionary and for a script class
// alike. A leading dot with no enclosing With gives error 505.
TEST(Statements, WithBlocks) {
    CheckScripts({
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nWith d\n .Add \"a\", 1\n .Add \"b\", 2\n Echo .Count, .Item(\"b\")\nEnd With",
         "2 2"},
        {"Class C : Public V : End Class\nSet obj = New C\nWith obj : .V = 5 : End With : Echo obj.V", "5"},
        {"Echo .x", "error 505"},
    });
}

// Functions and Subs can be called above their definitions. Assigning to the function name sets
// the result, and Exit Function returns that result as it stands. Declaring the same Sub twice
// gives error 1041, while Stop runs without effect. Reseeding with Randomize 1 is expected not to
// repeat the earlier Rnd value, so the comparison echoes False.
TEST(Statements, ProceduresDefinedAfterUse) {
    CheckScripts({
        {"Echo Twice(4)\nFunction Twice(n) : Twice = n * 2 : End Function", "8"},
        {"Hello\nSub Hello\n Echo \"hi\"\nEnd Sub", "hi"},
        {"Function F() : F = 1 : Exit Function : F = 2 : End Function : Echo F()", "1"},
        {"Sub S : Echo 1 : Exit Sub : Echo 2 : End Sub : S", "1"},
        {"Function Fact(n)\n If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)\nEnd Function\nEcho Fact(10)",
         "3628800"},
        {"Sub S : End Sub\nSub S : End Sub", "error 1041"},
        {"Stop : Echo 1", "1"},
        {"Randomize 1 : x = Rnd : Randomize 1 : Echo x = Rnd", "False"},
    });
}

} // namespace
} // namespace storyloom::vbs::testing
