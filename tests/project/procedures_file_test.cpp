/*
 * Tests LoadProcedures, which reads Config/Procedures in the project's folder, drops the first
 * three lines and returns the rest joined by CR LF. The fixture points the project paths at a
 * temporary folder and names the project "Castle", whose NameSum keys the scrambling. A
 * Config/More file decides whether the stored lines are unscrambled.
 */
#include "platform/code_page.h"
#include "project/procedures_file.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/text_scrambling.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

class LoadProceduresTest : public ::testing::Test {
protected:
    LoadProceduresTest() {
        p.MakeFolder("Config");
        SetProjectPaths(p.Path());
        ProjectInfo().ProjectName = "Castle";
    }
    QStringList Failures() const { return state.dialogs.Texts(); }
    CleanState state;
    FixtureProject p;
};

TEST_F(LoadProceduresTest, LinesAfterTheHeaderJoinedWithoutATrailingLineEnd) {
    struct Case {
        QByteArray file;
        QString source;
    };
    // Header lines may end in LF, CR or CR LF, and bytes are decoded through the code page. A
    // final line end adds nothing, but an empty line before it stays as the empty last line, so
    // "A\r\n\r\n" yields "A\r\n".
    const std::vector<Case> cases{
        {"h1\r\nh2\r\nh3\r\nSub A()\r\nEnd Sub\r\n", "Sub A()\r\nEnd Sub"},
        {"h1\r\nh2\r\nh3\r\nonly", "only"},
        {"h1\nh2\rh3\r\nx = \"\xcf\xf0\xe8\"\r\n", QString::fromUtf8("x = \"При\"")},
        {"h1\r\nh2\r\nh3\r\nA\r\n\r\n", "A\r\n"},
    };
    for (const Case& c : cases) {
        p.WriteBytes("Config/Procedures", c.file);
        EXPECT_EQ(LoadProcedures(), c.source) << c.file.toStdString();
    }
    EXPECT_TRUE(Failures().isEmpty());
}

TEST_F(LoadProceduresTest, NoFileMeansNoProcedures) {
    EXPECT_EQ(LoadProcedures(), "");
    EXPECT_TRUE(Failures().isEmpty());
}

TEST_F(LoadProceduresTest, AFileWithoutProceduresIsReported) {
    // A file with no line after the header, including a shorter or empty one, gives an empty
    // result and one report holding only the bare message, without the standard report prefix.
    for (const QByteArray& file : {QByteArray("h1\r\nh2\r\nh3\r\n"), QByteArray("h1\r\n"), QByteArray()}) {
        state.dialogs.Clear();
        p.WriteBytes("Config/Procedures", file);
        EXPECT_EQ(LoadProcedures(), "");
        ASSERT_EQ(Failures(), QStringList{"Error loading projet procedures."});
        EXPECT_EQ(state.dialogs.shown()[0].request.title, "Error");
        EXPECT_EQ(state.dialogs.shown()[0].request.icon, MsgIcon::Critical);
    }
}

// A line scrambled by hand for the project "Castle": "Hi" with offset 1 and
// the key number NameSum("Castle") added to each step.
QString ScrambledHi() {
    const qint32 number = NameSum("Castle");
    QByteArray stored("!");
    const int steps[] = {1 * ('q' - 32) + number, 2 * ('a' - 32) + number};
    const char plain[] = "Hi";
    // Each character c is stored as (c - 32 + step) % 94 + 32, so it stays between 32 and 125;
    // inserting each at index 1 leaves the characters after the leading "!" in reverse order.
    for (int i = 0; i < 2; ++i) stored.insert(1, char((plain[i] - 32 + steps[i]) % 94 + 32));
    return DecodeAnsi(stored);
}

TEST_F(LoadProceduresTest, ScrambledOnlyWhenTheMoreFileSaysOne) {
    const QString hi = ScrambledHi();
    p.WriteLines("Config/Procedures", {"h1", "h2", "h3", hi, hi});
    struct Case {
        const char* more; // nullptr: no More file
        bool scrambled;
    };
    // Only a General section ProcEncr that reads as 1 turns unscrambling on: section and key
    // ignore letter case and " 1.0 " counts as 1, while 0, 2, a missing key or a missing file
    // leave the lines as stored.
    for (const Case& c : {Case{nullptr, false}, Case{"[General]\r\nProcEncr=0\r\n", false},
                          Case{"[General]\r\nOther=1\r\n", false}, Case{"[General]\r\nProcEncr=1\r\n", true},
                          Case{"[general]\r\nprocencr= 1.0 \r\n", true}, Case{"[General]\r\nProcEncr=2\r\n", false}}) {
        if (c.more)
            p.WriteBytes("Config/More", c.more);
        else
            p.Remove("Config/More");
        const QString line = c.scrambled ? "Hi" : hi;
        EXPECT_EQ(LoadProcedures(), line + "\r\n" + line) << (c.more ? c.more : "no More file");
    }
}

} // namespace
} // namespace storyloom
