/*
 * Tests the saved-game file round trip. WriteSavedGame stores a SavedGame as quoted strings and
 * numbers, one to a CRLF line. ReadSavedGame returns the saved frame and hands every restored
 * value to a SavedGameRestorer in file order. RecordingRestorer turns those calls into a log and
 * keeps the variants, so a test can compare both order and types. The cases cover the exact stored
 * layout, a full round trip, a hand-written older file, files cut short or damaged, a missing
 * file, and saving over an existing file.
 */
#include "state/saved_game_file.h"

#include "platform/runtime_error.h"
#include "platform/vbscript/date_time.h"
#include "support/fixture_project.h"
#include "support/runtime_error_number.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

using vbs::Variant;
using vbs::VarType;

// Writes down every value a load hands on, in order.
class RecordingRestorer : public SavedGameRestorer {
public:
    void ChangeVariable(const QString& name, qint16 value) override { log << QStringLiteral("var %1=%2").arg(name).arg(value); }
    void AddDisappeared(const QString& frame, qint16 hotspot) override {
        log << QStringLiteral("gone %1/%2").arg(frame).arg(hotspot);
    }
    void AddItem(const QString& item) override { log << "item " + item; }
    void ClearHistory() override { log << "clear history"; }
    void AppendHistory(const QString& frame) override { log << "visited " + frame; }
    void ChangeVariant(const QString& name, const Variant& value) override {
        log << "variant " + name;
        variants.emplace_back(name, value);
    }
    // log keeps the order of calls across all groups. variants also keeps the values, because a
    // log line names only the variable.
    QStringList log;
    std::vector<std::pair<QString, Variant>> variants;
};

// Fills every group with at least two entries, including non-ASCII names, a negative value and an
// item containing a comma. It also holds one variant of each kind the file must carry, Empty,
// Null, Date and Error among them.
SavedGame FullGame() {
    SavedGame game;
    game.frame = QString::fromUtf8("Пещера");
    game.variables = {{"HasKey", 1}, {QString::fromUtf8("Дверь"), -5}};
    game.disappeared = {{"Hall", 3}, {"Cave", 12}};
    game.items = {"Key", "Lamp, old"};
    game.history = {"Hall", QString::fromUtf8("Пещера")};
    game.projectName = "Demo";
    game.gameTitle = "My game";
    game.date = QDate(2004, 12, 9);
    game.variants = {{"Name", Variant(QString::fromUtf8("Иван"))},
                     {"Small", Variant::Integer(-7)},
                     {"Big", Variant::Long(100000)},
                     {"Ratio", Variant::Double(2.5)},
                     {"Flag", Variant::Boolean(true)},
                     {"Nothing", Variant()},
                     {"Unknown", Variant::Null()},
                     {"When", Variant::Date(vbs::SerialFromParts({2004, 12, 9, 10, 30, 5}))},
                     {"Day", Variant::Date(vbs::SerialFromDay(1999, 1, 2))},
                     {"Failure", Variant::Error(13)}};
    return game;
}

TEST(SavedGameFile, AnEmptyGameIsWrittenItemByItemInTheStoredLayout) {
    FixtureProject project;
    SavedGame game;
    game.frame = "Hall";
    game.history = {"Hall"};
    game.projectName = "Demo";
    game.gameTitle = "My game";
    game.date = QDate(2004, 12, 9);
    WriteSavedGame(project.FilePath("Game1.sav"), game);
    // The expected layout in order is: the frame; zero counts for variables, disappeared hotspots
    // and items; a history count of 1 and its frame; three empty strings; the project name and
    // game title; the date; a text line; and a variant count of 0.
    EXPECT_EQ(project.ReadBytes("Game1.sav"),
              QByteArray("\"Hall\"\r\n0\r\n0\r\n0\r\n1\r\n\"Hall\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"Demo\"\r\n\"My game\"\r\n"
                         "\"12/09/2004\"\r\n\"Version 3.3.1\"\r\n0\r\n"));
}

TEST(SavedGameFile, EveryGroupReadsBackInOrder) {
    FixtureProject project;
    const SavedGame game = FullGame();
    WriteSavedGame(project.FilePath("Full.sav"), game);
    RecordingRestorer restorer;
    EXPECT_EQ(ReadSavedGame(project.FilePath("Full.sav"), restorer), game.frame);
    const QStringList expected{"var HasKey=1", QString::fromUtf8("var Дверь=-5"), "gone Hall/3", "gone Cave/12",
                               "item Key", "item Lamp, old", "clear history", "visited Hall",
                               QString::fromUtf8("visited Пещера")};
    // Only the leading entries are compared here, because the variant group appends one more log
    // line per variant after them.
    EXPECT_EQ(restorer.log.mid(0, expected.size()), expected);
    ASSERT_EQ(restorer.variants.size(), game.variants.size());
    for (size_t i = 0; i < game.variants.size(); ++i) {
        const Variant& want = game.variants[i].second;
        const Variant& got = restorer.variants[i].second;
        EXPECT_EQ(restorer.variants[i].first, game.variants[i].first);
        EXPECT_EQ(got.Type(), want.Type()) << game.variants[i].first.toStdString();
        // A type mismatch has already failed, so the value checks are skipped. Empty, Null,
        // Boolean and the integer kinds fall to default and are checked by type alone.
        if (got.Type() != want.Type()) continue;
        switch (want.Type()) {
        case VarType::Date: EXPECT_DOUBLE_EQ(got.AsDate(), want.AsDate()); break;
        case VarType::String: EXPECT_EQ(got.AsString(), want.AsString()); break;
        case VarType::Double: EXPECT_DOUBLE_EQ(got.AsDouble(), want.AsDouble()); break;
        case VarType::Error: EXPECT_EQ(got.AsError(), want.AsError()); break;
        default: break;
        }
    }
}

TEST(SavedGameFile, AHandWrittenFileOfAnOlderPlayerLoads) {
    FixtureProject project;
    // The file holds one variable, no disappeared hotspots, one item, two visited frames, and
    // three variants written as a string, a decimal and a #FALSE# literal. The last two must come
    // back as Double and Boolean.
    project.WriteBytes("Old.sav", "\"Library\"\r\n1\r\n\"Lamp\"\r\n1\r\n0\r\n1\r\n\"Book\"\r\n2\r\n\"Hall\"\r\n"
                                  "\"Library\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"Demo\"\r\n\"Demo\"\r\n\"03/01/2005\"\r\n"
                                  "\"Version 3.3.1\"\r\n3\r\n\"Who\"\r\n\"Anna\"\r\n\"Score\"\r\n12.75\r\n\"Seen\"\r\n#FALSE#\r\n");
    RecordingRestorer restorer;
    EXPECT_EQ(ReadSavedGame(project.FilePath("Old.sav"), restorer), "Library");
    EXPECT_EQ(restorer.log, (QStringList{"var Lamp=1", "item Book", "clear history", "visited Hall", "visited Library",
                                         "variant Who", "variant Score", "variant Seen"}));
    EXPECT_EQ(restorer.variants[1].second.Type(), VarType::Double);
    EXPECT_EQ(restorer.variants[2].second.Type(), VarType::Boolean);
}

struct ShortFileCase {
    const char* name;
    QByteArray bytes;
    QStringList log;
    int error; // 0 when it loads
};

class SavedGameShortFile : public ::testing::TestWithParam<ShortFileCase> {};

// Each case checks both the error number and the callbacks made before reading stopped, so values
// restored before the damage stay visible.
TEST_P(SavedGameShortFile, LoadsWhatItHoldsAndKeepsWhatWasRestoredBeforeDamage) {
    FixtureProject project;
    project.WriteBytes("Cut.sav", GetParam().bytes);
    RecordingRestorer restorer;
    EXPECT_EQ(test::ErrorNumberOf([&] { ReadSavedGame(project.FilePath("Cut.sav"), restorer); }), GetParam().error);
    EXPECT_EQ(restorer.log, GetParam().log);
}

// A file that stops cleanly after a whole group loads with error 0. In CountRunsPastTheEnd three
// variables are promised but only one and a half are present. In NameWhereANumberBelongs "oops"
// stands where the disappeared count goes. In ValueOutOfRange 40000 is above 32767, the largest
// 16-bit value, so no callback happens at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedGameShortFile,
    ::testing::Values(
        ShortFileCase{"EndsAfterTheItems", "\"Hall\"\r\n1\r\n\"A\"\r\n1\r\n0\r\n1\r\n\"Key\"\r\n", {"var A=1", "item Key"}, 0},
        ShortFileCase{"EndsAfterTheVisitedFrames", "\"Hall\"\r\n0\r\n0\r\n0\r\n1\r\n\"Hall\"\r\n",
                      {"clear history", "visited Hall"}, 0},
        ShortFileCase{"CountRunsPastTheEnd", "\"Hall\"\r\n3\r\n\"A\"\r\n1\r\n\"B\"\r\n",
                      {"var A=1"}, RuntimeError::InputPastEndOfFile},
        ShortFileCase{"NameWhereANumberBelongs", "\"Hall\"\r\n1\r\n\"A\"\r\n1\r\n\"oops\"\r\n",
                      {"var A=1"}, RuntimeError::TypeMismatch},
        ShortFileCase{"ValueOutOfRange", "\"Hall\"\r\n1\r\n\"A\"\r\n40000\r\n", {}, RuntimeError::Overflow},
        ShortFileCase{"EmptyFile", "", {}, RuntimeError::InputPastEndOfFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedGameFile, AMissingFileIsAnError) {
    FixtureProject project;
    RecordingRestorer restorer;
    EXPECT_EQ(test::ErrorNumberOf([&] { ReadSavedGame(project.FilePath("None.sav"), restorer); }),
              RuntimeError::FileNotFound);
}

// The second, much smaller write must leave no bytes of the first. The log shows only the history
// clear: no variables, items or variants.
TEST(SavedGameFile, SavingOverAGameReplacesItWhole) {
    FixtureProject project;
    WriteSavedGame(project.FilePath("G.sav"), FullGame());
    SavedGame small;
    small.frame = "Hall";
    WriteSavedGame(project.FilePath("G.sav"), small);
    RecordingRestorer restorer;
    EXPECT_EQ(ReadSavedGame(project.FilePath("G.sav"), restorer), "Hall");
    EXPECT_EQ(restorer.log, QStringList{"clear history"});
}

} // namespace
} // namespace storyloom
