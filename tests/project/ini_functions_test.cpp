/*
 * Checks the INI helpers against a scratch project folder built by FixtureProject. GetIniString is
 * fed raw file bytes and its result is compared with an expected value. WriteIniString is checked
 * by reading back the exact bytes it leaves on disk. The helpers get paths with backslashes after
 * p.Path(), while the fixture writes with forward slashes, so either separator and any letter case
 * in the path must resolve to the same file. Each test builds its own fixture, so no state is
 * shared between cases.
 */
#include "project/ini_functions.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// One table row holds the raw file bytes, the section and key to look up, and the value
// GetIniString must return; name becomes the generated test's suffix.
struct IniCase {
    const char* name;
    QByteArray file;
    QString section;
    QString key;
    QString expected;
};

class GetIniStringReads : public ::testing::TestWithParam<IniCase> {};

TEST_P(GetIniStringReads, AsTheProfileFunctionsDo) {
    FixtureProject p;
    p.WriteBytes("Config/More", GetParam().file);
    EXPECT_EQ(GetIniString(p.Path() + "Config\\More", GetParam().section, GetParam().key), GetParam().expected);
}

// The rows fix the parsing rules: names ignore letter case, blanks and one pair of quotes around a
// value are trimmed, and the first match of a repeated key or section wins. A missing or
// unreadable section or key gives an empty result. High bytes are read through a single-byte code
// page. Values are capped, so a 300-character value comes back as 254 characters.
INSTANTIATE_TEST_SUITE_P(
    Values, GetIniStringReads,
    ::testing::Values(
        IniCase{"PlainValue", "[General]\r\nProcEncr=1\r\n", "General", "ProcEncr", "1"},
        IniCase{"LetterCaseIgnored", "[general]\r\nPROCENCR=1\r\n", "General", "ProcEncr", "1"},
        IniCase{"BlanksAroundDropped", "  [ General ]  \n  ScriptTimeOut  =  30  \n", "General", "ScriptTimeOut", "30"},
        IniCase{"QuotesAroundDropped", "[General]\r\nA=\"x y\"\r\nB='z'\r\n", "General", "A", "x y"},
        IniCase{"FirstOfDuplicatesWins", "[General]\r\nA=1\r\nA=2\r\n[General]\r\nA=3\r\n", "General", "A", "1"},
        IniCase{"KeyOfAnotherSectionNotSeen", "[Other]\r\nA=1\r\n[General]\r\nB=2\r\n", "General", "A", ""},
        IniCase{"MissingSection", "[Other]\r\nA=1\r\n", "General", "A", ""},
        IniCase{"EmptyValue", "[General]\r\nA=\r\n", "General", "A", ""},
        IniCase{"CodePageBytes", "[General]\r\nA=\xcf\xf0\xe8\r\n", "General", "A", QString::fromUtf8("При")},
        IniCase{"EmptyFile", "", "General", "A", ""},
        IniCase{"BinaryGarbage", QByteArray("\x00\xff[\x01=", 5), "General", "A", ""},
        IniCase{"LongValueCutTo254", "[General]\r\nA=" + QByteArray(300, 'x') + "\r\n", "General", "A",
                QString(254, u'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// A path whose folder does not exist and an empty path both give an empty string, with no error
// raised.
TEST(GetIniString, MissingFileOrFolderReadsAsEmpty) {
    FixtureProject p;
    EXPECT_EQ(GetIniString(p.Path() + "Config\\More", "General", "ProcEncr"), "");
    EXPECT_EQ(GetIniString("", "General", "ProcEncr"), "");
}

// "Config" must exist beforehand. The second write shows that a new section is appended after the
// existing one, and that a non-ASCII value is stored as one code-page byte rather than as UTF-8.
TEST(WriteIniString, CreatesTheFileSectionAndKey) {
    FixtureProject p;
    p.MakeFolder("Config");
    WriteIniString(p.Path() + "Config\\More", "General", "ProcEncr", "1");
    EXPECT_EQ(p.ReadBytes("Config/More"), "[General]\r\nProcEncr=1\r\n");
    WriteIniString(p.Path() + "Config\\More", "Other", "A", QString::fromUtf8("Я"));
    EXPECT_EQ(p.ReadBytes("Config/More"), "[General]\r\nProcEncr=1\r\n[Other]\r\nA=\xdf\r\n");
}

// The first write spells the path, section and key in lower case, yet it updates the existing line
// in place and adopts the caller's spelling "a". The new key B goes at the end of its section,
// before the blank line. The comment line and the other section's A stay untouched.
TEST(WriteIniString, ReplacesOrAddsInPlaceAndKeepsTheRest) {
    FixtureProject p;
    p.WriteBytes("Config/More", "; comment\r\n[General]\r\nA=1\r\n\r\n[Other]\r\nA=9\r\n");
    WriteIniString(p.Path() + "config\\more", "general", "a", "2");
    WriteIniString(p.Path() + "Config\\More", "General", "B", "3");
    EXPECT_EQ(p.ReadBytes("Config/More"), "; comment\r\n[General]\r\na=2\r\nB=3\r\n\r\n[Other]\r\nA=9\r\n");
    EXPECT_EQ(GetIniString(p.Path() + "Config\\More", "Other", "A"), "9");
}

// Without the folder, nothing is created and no exception escapes.
TEST(WriteIniString, MissingFolderIsIgnored) {
    FixtureProject p;
    WriteIniString(p.Path() + "Nowhere\\More", "General", "A", "1");
    EXPECT_FALSE(p.Exists("Nowhere"));
}

} // namespace
} // namespace storyloom
