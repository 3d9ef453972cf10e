// Runs the storyloom-vbs binary on small scripts and checks what it prints
// and returns.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// exitCode stays -1 unless a finished process reports its code.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// The source is written byte for byte, so encoding tests control exactly which bytes the binary
// reads. The temporary directory is removed on return, after the process has ended.
Result RunScript(const QByteArray& source, const QStringList& args = {}, const QString& fileName = "test.vbs") {
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(source);
    f.close();
    QProcess p;
    // STORYLOOM_VBS_BINARY is a macro holding the binary's path. Script arguments follow the
    // script path.
    p.start(QStringLiteral(STORYLOOM_VBS_BINARY), QStringList{path} + args);
    EXPECT_TRUE(p.waitForFinished(20000));
    Result r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Echo joins its values with single spaces, and "y z" stays one argument both in Item and in For
// Each.
TEST(Runner, EchoJoinsArgumentsAndArgumentsAreReachable) {
    const Result r = RunScript(
        "WScript.Echo \"a\", 1, True\n"
        "WScript.Echo WScript.Arguments.Count, WScript.Arguments(0), WScript.Arguments.Item(1)\n"
        "For Each a In WScript.Arguments : WScript.StdOut.Write a & \";\" : Next\n"
        "WScript.StdOut.WriteLine\n"
        "WScript.Echo WScript.ScriptName\n",
        {"x", "y z"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "a 1 True\n2 x y z\nx;y z;\ntest.vbs\n");
}

TEST(Runner, QuitSetsTheExitCodeAndStopsTheScript) {
    // The output stops after 1, so nothing after Quit runs.
    const Result r = RunScript("WScript.Echo 1\nWScript.Quit 3\nWScript.Echo 2\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "1\n");
}

TEST(Runner, UncaughtErrorPrintsFileLineColumnAndDescription) {
    const Result r = RunScript("WScript.Echo 1\n  x = 1 / 0\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "1\n");
    EXPECT_TRUE(r.err.contains("test.vbs(2, 3) VBScript runtime error: Division by zero")) << r.err.toStdString();
}

TEST(Runner, SyntaxErrorIsReportedBeforeAnythingRuns) {
    const Result r = RunScript("WScript.Echo 1\nIf x Then\n");
    EXPECT_EQ(r.exitCode, 1);
    // Empty output proves the whole script is compiled before the first Echo can run.
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.contains("VBScript compilation error")) << r.err.toStdString();
}

TEST(Runner, SourceIsReadAsUtf8OrAnsi) {
    // These four bytes are valid UTF-8 and decode to two characters.
    const Result utf8 = RunScript("WScript.Echo Len(\"\xD0\x96\xD0\xB8\")\n");
    EXPECT_EQ(utf8.out, "2\n");
    // Not valid UTF-8: one byte per character in the ANSI code page.
    const Result ansi = RunScript("WScript.Echo Len(\"\xE9\xE8\")\n");
    EXPECT_EQ(ansi.out, "2\n");
}

} // namespace
