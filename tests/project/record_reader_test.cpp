/*
 * Tests RecordReader, which reads comma-separated items of quoted or bare text, numbers and
 * #-delimited values. Each parameter case pairs a text with a series of reads; Perform turns each
 * result or RuntimeError into one string so a case compares step by step. Further tests cover
 * opening files by path and PipesToQuotes.
 */
#include "platform/runtime_error.h"
#include "project/record_reader.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// One read and the result it must give, as text: the value read, or "!" and
// the run-time error number.
struct Step {
    char op; // S string, I integer, L long, D double, B boolean, K skip, N line, E at end, P next is separator
    QString expected;
};

// Errors come back as "!" and the number, such as "!62" for a read past the end, so failures and
// values compare as plain text.
QString Perform(RecordReader& reader, char op) {
    try {
        switch (op) {
        case 'S': return reader.ReadString();
        case 'I': return QString::number(reader.ReadInteger());
        case 'L': return QString::number(reader.ReadLong());
        // 17 significant digits print a double exactly, so a slightly wrong value cannot hide in
        // the printout.
        case 'D': return QString::number(reader.ReadDouble(), 'g', 17);
        case 'B': return reader.ReadBoolean() ? "true" : "false";
        case 'K': reader.SkipItem(); return "skipped";
        case 'N': return reader.ReadLine();
        case 'E': return reader.AtEnd() ? "end" : "more";
        case 'P': return reader.NextIsSeparator() ? "separator" : "item";
        }
    } catch (const RuntimeError& e) {
        return "!" + QString::number(e.number());
    }
    // Reached only for an op letter the switch lacks, so a mistyped case fails visibly.
    return "bad op";
}

struct ReadCase {
    const char* name;
    QString text;
    std::vector<Step> steps;
};

class RecordReading : public ::testing::TestWithParam<ReadCase> {};

// Every step runs even after a mismatch, and the message names the step's index and op.
TEST_P(RecordReading, GivesEachItemInTurn) {
    const ReadCase& c = GetParam();
    RecordReader reader = RecordReader::FromText(c.text);
    for (size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_EQ(Perform(reader, c.steps[i].op), c.steps[i].expected) << "step " << i << " (" << c.steps[i].op << ")";
}

// NextIsSeparator matches this text only in this letter case, and it also answers true at the end
// of the text.
const QString kSep = QStringLiteral("----- SEPARATOR -----");

// These cases show the rules: ReadInteger takes -32768 to 32767 and ReadLong the 32-bit range,
// giving "!6" outside; fractions round half to even, so 2.5 gives 2 and 3.5 gives 4; a failed
// conversion leaves the item for the next read; empty items read as "", 0 or false; CR, LF and CR
// LF each end a line, so "\n\r\n" gives an empty line; blanks after a closing quote or number are
// skipped; and an item with no comma or line end after it is past the end.
INSTANTIATE_TEST_SUITE_P(
    Items, RecordReading,
    ::testing::Values(
        ReadCase{"QuotedStringKeepsItsComma", "\"a, b\",12\r\n", {{'S', "a, b"}, {'I', "12"}, {'E', "end"}}},
        ReadCase{"UnquotedLosesLeadingBlanksOnly", "  abc def,x\r\n", {{'S', "abc def"}, {'S', "x"}, {'E', "end"}}},
        ReadCase{"QuotedStringThenBlanksBeforeComma", "\"a\"  ,\"b\"\r\n", {{'S', "a"}, {'S', "b"}}},
        ReadCase{"Booleans",
                 "#FALSE#,#TRUE#,0,1,-1,#true#\r\n",
                 {{'B', "false"}, {'B', "true"}, {'B', "false"}, {'B', "true"}, {'B', "true"}, {'B', "true"}}},
        ReadCase{"EmptyItemsReadAsNothing",
                 "\"a\",,\"b\"\r\n,,\r\n",
                 {{'S', "a"}, {'S', ""}, {'S', "b"}, {'I', "0"}, {'B', "false"}, {'D', "0"}, {'E', "end"}}},
        ReadCase{"EveryKindOfLineEnd", "1\r2\n3\r\n4", {{'I', "1"}, {'I', "2"}, {'I', "3"}, {'E', "more"}}},
        ReadCase{"LastLineEndMeansAtEnd", "\"x\"\r\n", {{'E', "more"}, {'S', "x"}, {'E', "end"}}},
        ReadCase{"ExtraEmptyLineIsAnEmptyItem", "\"x\"\r\n\r\n", {{'S', "x"}, {'E', "more"}, {'S', ""}, {'E', "end"}}},
        ReadCase{"IntegerRange",
                 "32767,-32768,32768\r\n",
                 {{'I', "32767"}, {'I', "-32768"}, {'I', "!6"}, {'L', "32768"}}},
        ReadCase{"LongRange",
                 "2147483647,-2147483648,2147483648\r\n",
                 {{'L', "2147483647"}, {'L', "-2147483648"}, {'L', "!6"}, {'D', "2147483648"}}},
        ReadCase{"TextIntoNumberIsTypeMismatchAndKeepsTheItem",
                 "abc,#TRUE#\r\n",
                 {{'I', "!13"}, {'D', "!13"}, {'B', "!13"}, {'S', "abc"}, {'L', "!13"}, {'B', "true"}}},
        ReadCase{"FractionsRoundToEven", "2.5,3.5,-2.5,7.6\r\n", {{'I', "2"}, {'I', "4"}, {'L', "-2"}, {'I', "8"}}},
        ReadCase{"Doubles",
                 "3.25,-0.5,.5,1E+3,2.5D-1\r\n",
                 {{'D', "3.25"}, {'D', "-0.5"}, {'D', "0.5"}, {'D', "1000"}, {'D', "0.25"}}},
        ReadCase{"BlankEndsANumber", "12 ,5\r\n", {{'I', "12"}, {'I', "5"}, {'E', "end"}}},
        ReadCase{"QuotedNumberReadsAsNumber", "\"12\",\" 7 \"\r\n", {{'I', "12"}, {'L', "7"}}},
        ReadCase{"SkipTakesEveryForm",
                 "\"s\",12,#TRUE#,#2001-01-01 10:00:00#,,x\r\n",
                 {{'K', "skipped"}, {'K', "skipped"}, {'K', "skipped"}, {'K', "skipped"}, {'K', "skipped"}, {'S', "x"}}},
        ReadCase{"Lines",
                 "a,\"b\"\r\nc\rd\n\r\ne",
                 {{'N', "a,\"b\""}, {'N', "c"}, {'N', "d"}, {'N', ""}, {'N', "e"}, {'E', "end"}, {'N', "!62"}}},
        ReadCase{"SeparatorIsLookedAtNotTaken",
                 "\"" + kSep + "\"\r\n\"x\"\r\n\"----- separator -----\"\r\n",
                 {{'P', "separator"}, {'P', "separator"}, {'S', kSep}, {'P', "item"}, {'S', "x"}, {'P', "item"}, {'K', "skipped"}, {'P', "separator"}}},
        ReadCase{"EmptyFile", "", {{'E', "end"}, {'S', "!62"}, {'I', "!62"}, {'K', "!62"}, {'P', "separator"}}},
        ReadCase{"UnclosedQuoteIsPastEnd", "\"cut off", {{'S', "!62"}, {'E', "more"}, {'N', "\"cut off"}}},
        ReadCase{"ItemCutOffByTheEndIsPastEnd", "12", {{'I', "!62"}, {'S', "!62"}, {'N', "12"}}},
        ReadCase{"NumberWithTrailingGarbage", "12abc\r\n1e999\r\n", {{'I', "!13"}, {'K', "skipped"}, {'D', "!6"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The path differs in letter case and uses backslashes yet still finds Config/Texts; single-byte
// text is decoded through the code page.
TEST(RecordFile, DecodesTheCodePageAndFindsTheFileInAnyLetterCase) {
    FixtureProject p;
    p.WriteBytes("Config/Texts", QByteArray("\"\xcf\xf0\xe8\xe2\xe5\xf2\",\"\xff\"\r\n"));
    RecordReader reader = RecordReader::Open(p.Path() + "CONFIG\\texts");
    EXPECT_EQ(reader.ReadString(), QString::fromUtf8("Привет"));
    EXPECT_EQ(reader.ReadString(), QString::fromUtf8("я"));
}

// A missing file, a missing folder and a folder in place of a file each raise a different
// RuntimeError number.
TEST(RecordFile, OpeningWhatIsNotThereFailsInTheRuntimesWords) {
    FixtureProject p;
    p.MakeFolder("Config");
    struct Case {
        QString path;
        int error;
    };
    for (const Case& c : {Case{p.Path() + "Config\\Nothing", RuntimeError::FileNotFound},
                          Case{p.Path() + "NoFolder\\General", RuntimeError::PathNotFound},
                          Case{p.Path() + "Config", RuntimeError::PathFileAccessError}}) {
        try {
            RecordReader::Open(c.path);
            ADD_FAILURE() << "opened " << c.path.toStdString();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.path.toStdString();
        }
    }
}

// Every bar becomes a double quote; text without bars, and an empty text, come back unchanged.
TEST(PipesToQuotes, ReplacesEveryBar) {
    EXPECT_EQ(PipesToQuotes("MsgBox |Hello| & |x|"), "MsgBox \"Hello\" & \"x\"");
    EXPECT_EQ(PipesToQuotes("no bars"), "no bars");
    EXPECT_EQ(PipesToQuotes(""), "");
}

} // namespace
} // namespace storyloom
