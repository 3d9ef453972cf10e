// Text that is not a good script ends in a VBScript error, never a crash or
// a hang.

#include "script_test_helpers.h"

#include <QRandomGenerator>

namespace storyloom::vbs::testing {
namespace {

// Each broken text below makes AddCode return false instead of crashing the process. The first and
// the operator-chain cases also check for error 28, the out-of-stack-space number that the
// recursion test below names, so parser depth limits and runaway recursion at run time report the
// same error.
TEST(BadInput, DeepNestingIsRefused) {
    Engine engine;
    // 10000 opening and 10000 closing parentheses around one literal go far past any depth a
    // recursive parser could survive on its own stack.
    const QString parens = QString(10000, QLatin1Char('(')) + QStringLiteral("1") + QString(10000, QLatin1Char(')'));
    EXPECT_FALSE(engine.AddCode(QStringLiteral("x = ") + parens));
    EXPECT_EQ(engine.LastError().number, 28);

    QString ifs;
    // 5000 unclosed If blocks. Only the false result is checked, because the text fails both on
    // depth and on the missing End If.
    for (int i = 0; i < 5000; ++i) ifs += QStringLiteral("If 1 Then\n");
    EXPECT_FALSE(engine.AddCode(ifs));

    QString nots = QStringLiteral("x = ") + QStringLiteral("Not ").repeated(10000) + QStringLiteral("1");
    EXPECT_FALSE(engine.AddCode(nots));
    QString minus = QStringLiteral("x = ") + QStringLiteral("-").repeated(10000) + QStringLiteral("1");
    EXPECT_FALSE(engine.AddCode(minus));
    QString members = QStringLiteral("x = a") + QStringLiteral(".b").repeated(10000);
    EXPECT_FALSE(engine.AddCode(members));
    // A long chain of operators builds a deep tree without deep parsing.
    QString chain = QStringLiteral("x = 1") + QStringLiteral(" + 1").repeated(100000);
    // 100000 additions need no deep parsing but would build a tree 100000 levels deep, so the
    // depth rule must also cover the tree that is built.
    EXPECT_FALSE(engine.AddCode(chain));
    EXPECT_EQ(engine.LastError().number, 28);
    QString concatenation = QStringLiteral("x = \"a\"") + QStringLiteral(" & \"b\"").repeated(500);
    // 500 concatenations must still compile, which sets a floor on how low the depth limit may be.
    EXPECT_TRUE(engine.AddCode(concatenation));

    // Nesting real scripts use is fine.
    const QString fifty = QString(50, QLatin1Char('(')) + QStringLiteral("1") + QString(50, QLatin1Char(')'));
    Variant v;
    // Fifty levels must evaluate on the same engine that refused every text above.
    EXPECT_TRUE(engine.Eval(fifty, &v));
}

TEST(BadInput, RunawayRecursionIsOutOfStackSpace) {
    ScriptRun run;
    // Each Run on the same ScriptRun adds its output to what earlier runs wrote, joined by "|".
    // That is why each expected string repeats the ones before it.
    EXPECT_EQ(run.Run(QStringLiteral("Function F(n) : F = F(n + 1) : End Function\nx = F(1)")),
              QStringLiteral("error 28"));
    // Caught, and the engine goes on.
    EXPECT_EQ(run.Run(QStringLiteral("Sub S : S : End Sub\nOn Error Resume Next\nS\nEcho Err.Number")),
              QStringLiteral("error 28|28"));
    // The script Executes itself, so the recursion goes through dynamic code rather than a call,
    // and it must hit the same limit.
    EXPECT_EQ(run.Run(QStringLiteral("code = \"Execute code\" : Execute code")), QStringLiteral("error 28|28|error 28"));
    // Class_Initialize creates another K, so the recursion goes through object construction.
    EXPECT_EQ(run.Run(QStringLiteral("Class K\n Sub Class_Initialize : Set x = New K : End Sub\nEnd Class\nSet k1 = New K")),
              QStringLiteral("error 28|28|error 28|error 28"));
}

TEST(BadInput, UnterminatedAndBrokenTexts) {
    // Each script is cut short or malformed in a different way and must produce exactly this error
    // number. Negative ReDim bounds give 9, not the 7 of an oversized array. A literal too large
    // for any whole-number type becomes a Double rather than failing.
    CheckScripts({
        {"x = \"abc", "error 1033"},
        {"x = \"abc\ny = 1", "error 1033"},
        {"x = #1/2", "error 1002"},
        {"x = [abc", "error 1007"},
        {"x = &H", "error 1002"},
        {"x = 1.2.3", "error 1010"},
        {"End", "error 1024"},
        {"Class", "error 1010"},
        {"\x01", "error 1032"},
        {"Dim a(99999999999)", "error 7"},
        {"ReDim a(2147483647)", "error 7"},
        {"ReDim a(100000, 100000, 100000)", "error 7"},
        {"ReDim a(-5)", "error 9"},
        {"x = 99999999999999999999999999999999999999999999 : Echo TypeName(x)", "Double"},
    });
}

TEST(BadInput, RandomBytesNeverCrash) {
    // The fixed seed 1234 produces the same 400 texts on every run, so any crash found here can be
    // reproduced.
    QRandomGenerator random(1234);
    const QString alphabet = QStringLiteral("abcxyz019 ()\"'.,:=&+-*/\\^<>#[]_\n\r\tIfThenElseEndSubFunctionClassDoLoop");
    for (int round = 0; round < 400; ++round) {
        QString text;
        const int length = random.bounded(1, 120);
        for (int i = 0; i < length; ++i) {
            // About one character in four is any code below 0xD7FF, so no surrogate halves appear.
            // The rest come from the alphabet of punctuation and keyword letters, which makes
            // half-formed statements likely.
            if (random.bounded(4) == 0)
                text += QChar(static_cast<char16_t>(random.bounded(1, 0xD7FF)));
            else
                text += alphabet[random.bounded(alphabet.size())];
        }
        Engine engine;
        // The timeout is set before AddCode in case the text compiles into an endless loop and
        // AddCode runs it.
        engine.SetTimeout(100);
        engine.AddCode(text); // must return, whatever it reports
    }
}

} // namespace
} // namespace storyloom::vbs::testing
