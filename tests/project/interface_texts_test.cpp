/*
 * Tests the global table of interface texts. FillUiTexts writes one of two built-in variants,
 * UiTexts reads one entry with bounds checking, and LoadUiTexts picks a variant or reads custom
 * texts from the project's Config/Texts. Because the table is global, each test starts from a
 * CleanState. LoadUiTexts needs SetProjectPaths to have run first so it can find Config. A failed
 * load shows one critical "Unable to load text." box and falls back to built-in variant 0.
 */
#include "platform/runtime_error.h"
#include "project/interface_texts.h"
#include "project/project_paths.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// Texts whose blanks are easy to lose, with both variants.
TEST(FillUiTexts, BothVariantsVerbatim) {
    CleanState state;
    struct Case {
        int entry;
        const char* variant0;
        const char* variant1;
    };
    // Trailing blanks and exact spacing are part of each expected text, so every comparison must
    // match character for character.
    const std::vector<Case> cases{
        {1, "Start", "Новая игра    "},
        {2, "  Загр...", "Загрузка ..."},
        {3, "Уйти", "Уйти"},
        {8, "  Сохр...", "Сохранить..."},
        {10, "Хотите выйти?              ", "Хотите выйти?              "},
        {16, "", ""},
        {17, "Load", "Загрузить                   "},
        {18, "Выберите файл                                    ", "Выберите файл                                    "},
        {21, "Save", "Save the current game"},
        {30, "An error has occurred. The program may not work properly. Press 'Esc' and the click 'Exit' to quit.",
         "An error has occurred. The game may not work properly. Press 'Esc' and the click 'Exit' to quit."},
        {33, "The following file is missing:", "The following file is missing:"},
        {37, "CD-Rom drive:", "CD-ROM Drive:"},
        {47, "Please insert the CD#", "Please insert the CD#"},
        {49, "Опции  ", "Опции  "},
        {50, "Выкл.переходы      ", "Выкл.переходы      "},
        {51, "Выкл.эффекты             ", "Выкл.эффекты             "},
    };
    // Entries 0 and 52 lie outside the range the built-in variants fill, so they must survive
    // every FillUiTexts call.
    SetUiText(0, "zero");
    SetUiText(52, "mine");
    // Variant 5 is expected to give the same texts as variant 1, so any value other than 0 selects
    // the second set.
    for (int variant : {0, 1, 5}) {
        FillUiTexts(variant);
        for (const Case& c : cases)
            EXPECT_EQ(UiTexts(c.entry), QString::fromUtf8(variant == 0 ? c.variant0 : c.variant1))
                << "entry " << c.entry << " variant " << variant;
        EXPECT_EQ(UiTexts(0), "zero");
        EXPECT_EQ(UiTexts(52), "mine");
    }
}

TEST(UiTexts, IndexOutsideTheTableIsSubscriptOutOfRange) {
    CleanState state;
    // Valid indexes run from 0 to 60; both -1 and 61 raise SubscriptOutOfRange instead of
    // returning an empty text.
    for (int index : {-1, 61}) {
        try {
            UiTexts(index);
            ADD_FAILURE() << "entry " << index;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), RuntimeError::SubscriptOutOfRange);
        }
    }
}

// Builds a mode-2 Texts record: the mode 2, five empty fields, the declared count, then
// textsWritten texts numbered from 1. Writing fewer texts than count imitates a file cut short.
std::vector<RecordValue> CustomTexts(int count, int textsWritten) {
    std::vector<RecordValue> items{2, "", "", "", "", "", count};
    for (int i = 1; i <= textsWritten; ++i) items.push_back(QString("text %1").arg(i));
    return items;
}

struct TextsCase {
    const char* name;
    // An empty vector means no Texts file is written at all, which exercises the default path.
    std::vector<RecordValue> file; // empty: no Texts file
    std::vector<std::pair<int, QString>> entries;
    // Whether the load must end with exactly one critical error box.
    bool failureShown;
};

class LoadUiTextsFrom : public ::testing::TestWithParam<TextsCase> {};

TEST_P(LoadUiTextsFrom, TheProjectsTextsFile) {
    CleanState state;
    FixtureProject p;
    p.MakeFolder("Config");
    if (!GetParam().file.empty()) p.Write("Config/Texts", GetParam().file);
    SetProjectPaths(p.Path());
    LoadUiTexts();
    for (const auto& [entry, text] : GetParam().entries) EXPECT_EQ(UiTexts(entry), text) << "entry " << entry;
    if (GetParam().failureShown) {
        ASSERT_EQ(state.dialogs.shown().size(), 1u);
        const MessageRequest& box = state.dialogs.shown()[0].request;
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.text, "Unable to load text.");
    } else {
        EXPECT_TRUE(state.dialogs.shown().empty());
    }
}

// No file and mode 0 give variant 0, and mode 1 gives variant 1. Mode 2 lays file texts over
// variant 0 from entry 1 on, so three texts replace entries 1 to 3 and leave entry 4. Mode 7 and a
// non-numeric mode clear the table silently. With 61 texts, entry 61 is out of range; the fallback
// refills only entries up to 51, so entries 52 to 60 keep "text 52" to "text 60".
INSTANTIATE_TEST_SUITE_P(
    Modes, LoadUiTextsFrom,
    ::testing::Values(
        TextsCase{"NoFile", {}, {{1, "Start"}, {2, "  Загр..."}, {3, "Уйти"}}, false},
        TextsCase{"Mode0", {0}, {{1, "Start"}, {17, "Load"}}, false},
        TextsCase{"Mode1", {1}, {{1, "Новая игра    "}, {17, "Загрузить                   "}}, false},
        TextsCase{"Mode2ThreeTexts", CustomTexts(3, 3), {{1, "text 1"}, {3, "text 3"}, {4, "Created By:"}}, false},
        TextsCase{"Mode2None", CustomTexts(0, 0), {{1, "Start"}, {51, "Выкл.эффекты             "}}, false},
        TextsCase{"Mode7LeavesEverythingEmpty", {7}, {{1, ""}, {29, ""}, {30, ""}}, false},
        TextsCase{"TextModeIsAnotherMode", {"two"}, {{1, ""}}, false},
        TextsCase{"Mode2SixtyOneTexts",
                  CustomTexts(61, 61),
                  {{1, "Start"}, {51, "Выкл.эффекты             "}, {52, "text 52"}, {60, "text 60"}},
                  true},
        TextsCase{"Mode2CountNotANumber", {2, "", "", "", "", "", "many", "x"}, {{1, "Start"}}, true},
        TextsCase{"Mode2FileEndsBeforeTheLastText", CustomTexts(5, 2), {{1, "Start"}, {2, "  Загр..."}}, true},
        TextsCase{"Mode2CutBeforeTheCount", {2, "", ""}, {{1, "Start"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty file, an unclosed quote and binary bytes all fail to parse. Each time, entry 1 falls
// back to "Start" and exactly one failure message is shown.
TEST(LoadUiTexts, EmptyOrDamagedFileFallsBackToTheBuiltInTexts) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\"2\",\"\xff"), QByteArray("\x00\x01\x02", 3)}) {
        CleanState state;
        FixtureProject p;
        p.WriteBytes("Config/Texts", bytes);
        SetProjectPaths(p.Path());
        LoadUiTexts();
        EXPECT_EQ(UiTexts(1), "Start");
        EXPECT_EQ(state.dialogs.Texts(), QStringList{"Unable to load text."});
    }
}

TEST(LoadUiTexts, CyrillicTextsFromTheCodePage) {
    CleanState state;
    FixtureProject p;
    // A line-based layout also parses: mode 2, one line holding the five empty fields, the count
    // 1, then one quoted text in code-page bytes, which is decoded to the expected word.
    p.WriteBytes("Config/Texts", "2\r\n,,,,\r\n1\r\n\"\xcd\xe0\xf7\xe0\xf2\xfc\"\r\n");
    SetProjectPaths(p.Path());
    LoadUiTexts();
    EXPECT_EQ(UiTexts(1), QString::fromUtf8("Начать"));
}

} // namespace
} // namespace storyloom
