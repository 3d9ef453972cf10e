/*
 * Tests LoadProjectInformation, which reads Config/General item by item into the shared
 * ProjectInfo() record. The items form groups: a file may stop after any whole group and later
 * fields keep their defaults, but a file that stops inside a group or holds an item of the wrong
 * form gives one standard read-error report. Fields read before the failure keep their values.
 * Each case calls ResetProjectInformation first because the record outlives a single load.
 */
#include "project/interface_texts.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// The full text of a read failure: the standard report prefix followed by the fixed description.
const QString kReadError = "An error has occurred. The program may not work properly. Press 'Esc' and the click "
                           "'Exit' to quit.\r\n\r\nError description: Error loading project information.";

// Items 1 to 11 of a General file.
std::vector<RecordValue> FirstEleven() {
    // Items 7 and 8 are the game's width and height; the error cases below replace them to force a
    // failed read.
    return {"Castle", "ignored", QString::fromUtf8("Замок"), 3, "Hall", "1.2", 800, 600, "Ann", "a@b.c", "www.x.y"};
}

// Takes the list by value, so a temporary such as FirstEleven() can be extended and returned.
std::vector<RecordValue> Plus(std::vector<RecordValue> items, const std::vector<RecordValue>& more) {
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

// All 48 items, each value different from its default.
std::vector<RecordValue> AllItems() {
    // Items 12 to 48 in order; for example item 25 is InventorySpacingX (20) and item 38
    // DefaultCursorFile, which the later cases reach as index 24 and as a cut at 38 items.
    return Plus(FirstEleven(), {1,      "i13",   "i14",  "i15",   "Blue",  "i17",   "i18", "i19",  true,      true,
                                "i22",  "i23",   "i24",  20,      30,      false,   false, false,  false,     false,
                                true,   "b.bmp", "g.jpg", 2,      "i36",   "i37",   "hand.cur", "i39", "i40", true,
                                "i42",  true,    true,   "i45",   true,    true,    true});
}

class GeneralFile : public ::testing::Test {
protected:
    void Load(const std::vector<RecordValue>& items) {
        p.Write("Config/General", items);
        Load();
    }
    // The paths must be set before loading so the reader looks in the fixture folder.
    void Load() {
        SetProjectPaths(p.Path());
        FillUiTexts(0);
        LoadProjectInformation();
    }
    CleanState state;
    FixtureProject p;
    // Refers to the shared record, so it always shows what the latest load left.
    const ProjectInformation& info = ProjectInfo();
};

TEST_F(GeneralFile, EveryItemInItsPlace) {
    Load(AllItems());
    EXPECT_TRUE(state.dialogs.shown().empty());
    EXPECT_EQ(info.ProjectName, "Castle");
    EXPECT_EQ(info.GameTitle, QString::fromUtf8("Замок"));
    EXPECT_EQ(info.StartFrame, "Hall");
    EXPECT_EQ(info.GameVersion, "1.2");
    EXPECT_EQ(info.GameWidth, 800);
    EXPECT_EQ(info.GameHeight, 600);
    EXPECT_EQ(info.AuthorName, "Ann");
    EXPECT_EQ(info.AuthorEmail, "a@b.c");
    EXPECT_EQ(info.AuthorWebSite, "www.x.y");
    EXPECT_EQ(info.OfferResolutionChange, 1);
    EXPECT_EQ(info.WelcomeScheme, "Blue");
    EXPECT_TRUE(info.DisableLoadGame);
    EXPECT_TRUE(info.DisableSaveGame);
    EXPECT_EQ(info.InventorySpacingX, 20);
    EXPECT_EQ(info.InventorySpacingY, 30);
    EXPECT_FALSE(info.InventoryEnabled);
    EXPECT_FALSE(info.InventoryOpenAnimated);
    EXPECT_FALSE(info.InventoryCloseAnimated);
    EXPECT_FALSE(info.HideEmptyInventory);
    EXPECT_FALSE(info.OpenInventoryOnPickUp);
    EXPECT_TRUE(info.CustomInventoryPictures);
    EXPECT_EQ(info.InventoryButtonPicture, "b.bmp");
    EXPECT_EQ(info.InventoryBackgroundPicture, "g.jpg");
    EXPECT_EQ(info.DisplayResolution, 2);
    EXPECT_EQ(info.DefaultCursorFile, "hand.cur");
    EXPECT_TRUE(info.RunInWindow);
    EXPECT_TRUE(info.SkipWelcomeScreen);
    EXPECT_TRUE(info.HideProductLogo);
    EXPECT_TRUE(info.HideTransitionsOption);
    EXPECT_TRUE(info.HideEffectsOption);
    EXPECT_TRUE(info.DisableMenuBar);
}

TEST_F(GeneralFile, FixtureWriterAgreesWithTheReader) {
    ProjectInformation written = FixtureProject::DemoInformation();
    written.SkipWelcomeScreen = true;
    // 70000 lies outside the 16-bit range -32768 to 32767, so this checks that a wider value
    // survives the write and the read.
    written.InventorySpacingY = 70000;
    written.DefaultCursorFile = "arrow.cur";
    p.WriteGeneral(written);
    Load();
    EXPECT_EQ(info.StartFrame, "Start");
    EXPECT_TRUE(info.SkipWelcomeScreen);
    EXPECT_EQ(info.InventorySpacingY, 70000);
    EXPECT_EQ(info.DefaultCursorFile, "arrow.cur");
}

TEST_F(GeneralFile, ElevenItemsKeepEveryLaterDefault) {
    Load(FirstEleven());
    EXPECT_TRUE(state.dialogs.shown().empty());
    EXPECT_EQ(info.AuthorWebSite, "www.x.y");
    EXPECT_EQ(info.OfferResolutionChange, 0);
    EXPECT_TRUE(info.InventoryEnabled);
    EXPECT_EQ(info.DefaultCursorFile, "DEFAULT");
    EXPECT_EQ(info.InventoryButtonPicture, "DEFAULT");
    EXPECT_EQ(info.InventorySpacingX, 10);
}

// Files of older editors end at one of the end tests; every group after it
// keeps its defaults, and nothing is reported.
TEST_F(GeneralFile, EachOptionalTailMayBeMissing) {
    // Each count is a valid end. The first check shows the last item read took effect, the second
    // that the next group kept its default; at 22, DisableSaveGame (item 21) is true while
    // InventorySpacingX (item 25) is still 10.
    const std::vector<std::pair<size_t, std::function<void(const ProjectInformation&)>>> cases{
        {12, [](const auto& i) { EXPECT_EQ(i.OfferResolutionChange, 1); EXPECT_EQ(i.WelcomeScheme, ""); }},
        {16, [](const auto& i) { EXPECT_EQ(i.WelcomeScheme, "Blue"); EXPECT_FALSE(i.DisableLoadGame); }},
        {22, [](const auto& i) { EXPECT_TRUE(i.DisableSaveGame); EXPECT_EQ(i.InventorySpacingX, 10); }},
        {38, [](const auto& i) { EXPECT_EQ(i.DefaultCursorFile, "hand.cur"); EXPECT_FALSE(i.RunInWindow); }},
        {41, [](const auto& i) { EXPECT_TRUE(i.RunInWindow); EXPECT_FALSE(i.SkipWelcomeScreen); }},
        {44, [](const auto& i) { EXPECT_TRUE(i.HideProductLogo); EXPECT_FALSE(i.HideTransitionsOption); }},
        {46, [](const auto& i) { EXPECT_TRUE(i.HideTransitionsOption); EXPECT_FALSE(i.HideEffectsOption); }},
        {47, [](const auto& i) { EXPECT_TRUE(i.HideEffectsOption); EXPECT_FALSE(i.DisableMenuBar); }},
    };
    for (const auto& [count, check] : cases) {
        const std::vector<RecordValue> all = AllItems();
        ResetProjectInformation();
        // Keeps the first count items, so the file ends right after item number count.
        Load(std::vector<RecordValue>(all.begin(), all.begin() + count));
        SCOPED_TRACE(count);
        EXPECT_TRUE(state.dialogs.shown().empty());
        check(info);
    }
}

// A file that ends inside a group, or holds an item of the wrong form, is
// reported; what was read before the error stays, the rest keeps defaults.
TEST_F(GeneralFile, ReadErrorsAreReportedAndKeepWhatWasRead) {
    struct Case {
        const char* name;
        std::vector<RecordValue> items;
        std::function<void(const ProjectInformation&)> check;
    };
    const std::vector<RecordValue> all = AllItems();
    // Item 7 as text makes the width read a type mismatch: GameVersion (item 6) stays, GameWidth
    // and everything after it keep defaults.
    std::vector<RecordValue> textWidth = FirstEleven();
    textWidth[6] = "wide";
    std::vector<RecordValue> hugeSpacing = all;
    // Index 24 is item 25, InventorySpacingX; 3000000000 exceeds 2147483647, so even a 32-bit read
    // overflows and later groups keep their defaults.
    hugeSpacing[24] = qint64(3000000000LL);
    std::vector<RecordValue> wideHeight = FirstEleven();
    // 40000 in item 8 exceeds 32767, so GameHeight fails while GameWidth, read just before it,
    // keeps 800.
    wideHeight[7] = 40000;
    // Thirteen items stop inside the group that runs to item 16: item 12 stays read and
    // WelcomeScheme keeps its default.
    const std::vector<Case> cases{
        {"EndsAfterItem13", std::vector<RecordValue>(all.begin(), all.begin() + 13),
         [](const auto& i) { EXPECT_EQ(i.OfferResolutionChange, 1); EXPECT_EQ(i.WelcomeScheme, ""); }},
        {"TextForAnInteger", textWidth,
         [](const auto& i) { EXPECT_EQ(i.GameVersion, "1.2"); EXPECT_EQ(i.GameWidth, 0); EXPECT_EQ(i.AuthorName, ""); }},
        {"IntegerOutOfRange", wideHeight, [](const auto& i) { EXPECT_EQ(i.GameWidth, 800); EXPECT_EQ(i.GameHeight, 0); }},
        {"LongOutOfRange", hugeSpacing,
         [](const auto& i) { EXPECT_TRUE(i.DisableSaveGame); EXPECT_EQ(i.InventorySpacingX, 10); EXPECT_TRUE(i.InventoryEnabled); }},
        {"EndsInsideTheFirstGroup", {"Castle", "", "T"},
         [](const auto& i) { EXPECT_EQ(i.ProjectName, "Castle"); EXPECT_EQ(i.GameTitle, "T"); EXPECT_EQ(i.StartFrame, ""); }},
        {"OfferNotANumber", Plus(FirstEleven(), {"yes"}), [](const auto& i) { EXPECT_EQ(i.OfferResolutionChange, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProjectInformation();
        state.dialogs.Clear();
        Load(c.items);
        EXPECT_EQ(state.dialogs.Texts(), QStringList{kReadError});
        EXPECT_EQ(state.dialogs.shown().at(0).request.icon, MsgIcon::Critical);
        c.check(info);
    }
}

TEST_F(GeneralFile, EmptyOrBinaryFileKeepsEveryDefault) {
    // An empty file and three binary bytes both fail on the first item, so even ProjectName keeps
    // its default "None".
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x00\xff\xfe", 3)}) {
        ResetProjectInformation();
        state.dialogs.Clear();
        p.WriteBytes("Config/General", bytes);
        Load();
        EXPECT_EQ(state.dialogs.Texts(), QStringList{kReadError});
        EXPECT_EQ(info.ProjectName, "None");
        EXPECT_TRUE(info.InventoryEnabled);
    }
}

} // namespace
} // namespace storyloom
