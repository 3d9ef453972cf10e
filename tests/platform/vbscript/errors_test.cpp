// Run-time and compilation errors: numbers, texts, positions, On Error and
// the Err object.

#include "script_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// Each row runs a script on its own and expects its output, or "error N" with the number that
// ended the run. Option Explicit also applies inside procedures. A declared but unassigned
// variable is Empty, so x + 1 prints 1. vbObjectError + 1 prints as -2147221503, which puts
// vbObjectError at -2147221504.
TEST(Errors, RuntimeErrorNumbers) {
    CheckScripts({
        {"x = \"a\" * 2", "error 13"},
        {"x = 1 / 0", "error 11"},
        {"x = CInt(40000)", "error 6"},
        {"Dim a(1) : x = a(5)", "error 9"},
        {"Option Explicit\nDim x : x = 1 : y = 2", "error 500"},
        {"Option Explicit\nSub S : z = 1 : End Sub\nS", "error 500"},
        {"Option Explicit\nDim x : Echo x + 1", "1"},
        {"Set x = 5", "error 424"},
        {"x = Len()", "error 450"},
        {"Err.Raise 6", "error 6"},
        {"Err.Raise vbObjectError + 1, \"Mine\", \"custom\"", "error -2147221503"},
    });
}

// Each case must fail while being compiled, each with its own number. The cases include an If or
// Sub left open at the end of the text, an End of the wrong kind, a Property Get with no name,
// Property Get and Me outside a class, a duplicate name in one Dim or one parameter list, and
// Default on a Property Let or on a Private member.
TEST(Errors, CompilationErrors) {
    CheckScripts({
        {"x = ", "error 1023"},
        {"x = (1 + 2", "error 1006"},
        {"If x Then\nEcho 1\n", "error 1014"},
        {"Sub S\nEcho 1\n", "error 1014"},
        {"x = \"open", "error 1033"},
        {"x = 1 $ 2", "error 1032"},
        {"For = 1 To 2 : Next", "error 1040"},
        {"Function F : End Sub", "error 1015"},
        {"Class C\n Property Get\nEnd Class", "error 1010"},
        {"Do While x\nWend", "error 1019"},
        {"Select 1", "error 1021"},
        {"Exit Sub", "error 1039"},
        {"Property Get X : End Property", "error 1048"},
        {"x = Me", "error 1037"},
        {"Dim a, b, a", "error 1041"},
        {"Sub S(a, a) : End Sub", "error 1041"},
        {"Class C\n Public Default Property Let V(x) : End Property\nEnd Class", "error 1058"},
        {"Class C\n Private Default Function F : End Function\nEnd Class", "error 1057"},
    });
}

// Err.Clear sets Number to 0 and Description to "". On Error GoTo 0 also clears Err, as the 0
// printed after it shows, and makes the next error stop the run again. Echo Err prints the number,
// because Number is Err's default member.
TEST(Errors, OnErrorResumeNextAndErr) {
    CheckScripts({
        {"On Error Resume Next\nx = 1 / 0\nEcho Err.Number, Err.Description, Err.Source\nEcho \"went on\"",
         "11 Division by zero VBScript runtime error|went on"},
        {"On Error Resume Next\nx = 1 / 0\nErr.Clear\nEcho Err.Number, Err.Description = \"\"", "0 True"},
        {"On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\nEcho Err.Number\nx = 1 / 0\nEcho \"not here\"", "0|error 11"},
        {"On Error Resume Next\nErr.Raise 1000, \"Src\", \"Text\"\nEcho Err.Number, Err.Source, Err.Description",
         "1000 Src Text"},
        {"On Error Resume Next\nErr.Raise vbObjectError + 7\nEcho Err.Number - vbObjectError", "7"},
        {"On Error Resume Next\nErr.Raise 13\nEcho Err.Description", "Type mismatch"},
        // An error in a called procedure without its own handler ends that
        // procedure; the caller goes on.
        {"Sub Bad : Echo \"a\" : x = 1 / 0 : Echo \"b\" : End Sub\nOn Error Resume Next\nBad\nEcho Err.Number",
         "a|11"},
        // A handler inside the procedure does not reach its caller.
        {"Sub Safe\n On Error Resume Next\n x = 1 / 0\n Echo \"in\", Err.Number\nEnd Sub\nSafe\nx = 1 / 0",
         "in 11|error 11"},
        // Leaving a procedure that handled its errors inline clears Err.
        {"Sub Quiet\n On Error Resume Next\n x = 1 / 0\n Echo Err.Number\nEnd Sub\nQuiet\nEcho Err.Number", "11|0"},
        // A failing If condition goes on with its branch.
        {"On Error Resume Next\nIf 1 / 0 Then\n Echo \"then\"\nElse\n Echo \"else\"\nEnd If", "then"},
        {"On Error Resume Next\nErr.Number = 5\nEcho Err", "5"},
        {"On Error Resume Next\nDim d : Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add 1, 1\nd.Add 1, 2\n"
         "Echo Err.Number",
         "457"},
    });
}

TEST(Errors, LastErrorCarriesPositionAndLineText) {
    ScriptRun run;
    EXPECT_FALSE(run.engine.AddCode(QStringLiteral("x = 1\r\nSub S\r\n   y = CLng(\"q\")\r\nEnd Sub\r\nS\r\n")));
    const EngineError& e = run.engine.LastError();
    EXPECT_EQ(e.number, 13);
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.column, 4);
    EXPECT_EQ(e.lineText, QStringLiteral("   y = CLng(\"q\")"));
    EXPECT_EQ(e.description, QStringLiteral("Type mismatch"));
    EXPECT_EQ(e.source, QStringLiteral("VBScript runtime error"));

    EXPECT_FALSE(run.engine.AddCode(QStringLiteral("a = 1\nb = (2\n")));
    EXPECT_EQ(run.engine.LastError().number, 1006);
    EXPECT_EQ(run.engine.LastError().line, 2);
    EXPECT_EQ(run.engine.LastError().lineText, QStringLiteral("b = (2"));
    EXPECT_EQ(run.engine.LastError().source, QStringLiteral("VBScript compilation error"));

    // The message joins the description with the undeclared name in quotes.
    EXPECT_FALSE(run.engine.AddCode(QStringLiteral("Option Explicit\nzz = 1")));
    EXPECT_EQ(run.engine.LastError().message, QStringLiteral("Variable is undefined: 'zz'"));
}

} // namespace
} // namespace storyloom::vbs::testing
