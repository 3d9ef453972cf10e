/*
 * Checks how LoadCdIndex reads Config/CDContents into CdIndex, and how FolderOfKind maps an entry
 * kind to a project folder. Each test writes the index through the fixture project, loads it, and
 * compares the entries after Described has turned each one into a single "name cdN kindK" string.
 * The fixture's constructor fills the interface texts, points the project paths at the fixture and
 * writes RunFromCD.dat, because the index is expected to load only when both that marker and the
 * index file exist. A damaged index must show one critical dialog with the fixed report text and
 * keep the entries read before the damage.
 */
#include "project/cd_index.h"
#include "project/interface_texts.h"
#include "project/project_paths.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// The whole text that each damaged-index case must show, compared exactly against the recorded
// dialogs.
const QString kIndexReport = "An error has occurred. The program may not work properly. Press 'Esc' and the click "
                             "'Exit' to quit.\r\n\r\nError description: Error loading CD index.";

// The index header: three ignored items, the number of discs, two ignored.
std::vector<RecordValue> Header(int cdCount) { return {"Demo", "1.0", 0, cdCount, "", 0}; }

// Appends the flat groups of name, disc number and kind after the header items, so one record list
// holds the whole file.
std::vector<RecordValue> WithGroups(std::vector<RecordValue> items, const std::vector<RecordValue>& groups) {
    items.insert(items.end(), groups.begin(), groups.end());
    return items;
}

// Turns each entry into one readable string so that a failed EXPECT_EQ prints every field. For
// example, name Hall.bmp on disc 1 of kind 1 becomes "Hall.bmp cd1 kind1".
QStringList Described(const std::vector<CdIndexEntry>& entries) {
    QStringList described;
    for (const CdIndexEntry& e : entries)
        described << QString("%1 cd%2 kind%3").arg(e.name).arg(e.cdNumber).arg(e.kind);
    return described;
}

class CdIndexTest : public ::testing::Test {
protected:
    CdIndexTest() {
        FillUiTexts(0);
        SetProjectPaths(p.Path());
        // An empty marker is enough, since the tests only need RunFromCD.dat to exist.
        p.WriteBytes("RunFromCD.dat", "");
    }
    // Declared before the fixture project, so it is constructed first and destroyed last. Tests
    // read its dialogs record to check reports.
    CleanState state;
    FixtureProject p;
};

TEST_F(CdIndexTest, LeavesOutEntriesWithoutNameDiscOrKind) {
    p.Write("Config/CDContents", WithGroups(Header(2), {
                                                           "Hall.bmp", 1, 1,       // kept
                                                           "", 1, 1,               // no name
                                                           "Zero.bmp", 0, 1,       // no disc 0
                                                           "Three.bmp", 3, 2,      // only two discs
                                                           "Kindless.wav", 2, 0,   // no kind
                                                           "sub\\Wind.WAV", 2, 2,  // kept
                                                           "Odd.avi", 2, 3,        // a kind without folder is kept
                                                           "Minus.bmp", -1, 1,
                                                       }));
    LoadCdIndex();
    // Header(2) declares two discs, so disc 3 falls out, as do disc 0 and -1. Kind 3 is kept even
    // though FolderOfKind(3) gives an empty string.
    EXPECT_EQ(Described(CdIndex()), (QStringList{"Hall.bmp cd1 kind1", "sub\\Wind.WAV cd2 kind2", "Odd.avi cd2 kind3"}));
    // Entries that are dropped are skipped quietly and never reported.
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(CdIndexTest, ReadOnlyWhenBothMarkersExist) {
    p.Write("Config/CDContents", WithGroups(Header(1), {"Hall.bmp", 1, 1}));
    LoadCdIndex();
    EXPECT_TRUE(RunsFromCd());
    EXPECT_EQ(CdIndex().size(), 1u);

    // Without the run-from-CD marker the index is not loaded, even though the index file is still
    // there.
    p.Remove("RunFromCD.dat");
    LoadCdIndex();
    EXPECT_FALSE(RunsFromCd());
    EXPECT_TRUE(CdIndex().empty());

    p.WriteBytes("RunFromCD.dat", "");
    // With the marker back but the index file gone, the program does not run from CD either.
    p.Remove("Config/CDContents");
    LoadCdIndex();
    EXPECT_FALSE(RunsFromCd());
    EXPECT_TRUE(CdIndex().empty());
    // Neither missing file counts as an error.
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(CdIndexTest, DamagedIndexIsReportedAndKeepsTheEntriesBeforeTheDamage) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList kept;
    };
    // The header is six plain CSV values, and the fourth, 2 here, is the disc count. Each case
    // breaks the file at a different point.
    const Case cases[] = {
        {"cut inside a group", "1,2,3,2,5,6\r\n\"Hall.bmp\",1,1\r\n\"Wind.wav\",2\r\n", {"Hall.bmp cd1 kind1"}},
        {"text for a disc number", "1,2,3,2,5,6\r\n\"Hall.bmp\",1,1\r\n\"Wind.wav\",\"two\",2\r\n",
         {"Hall.bmp cd1 kind1"}},
        {"cut inside a name", "1,2,3,2,5,6\r\n\"Hall.bmp\",1,1\r\n\"Wind.w", {"Hall.bmp cd1 kind1"}},
        {"text for the number of discs", "1,2,3,\"many\",5,6\r\n\"Hall.bmp\",1,1\r\n", {}},
        {"header only half there", "1,2,3", {}},
    };
    for (const Case& c : cases) {
        p.WriteBytes("Config/CDContents", c.bytes);
        // Cleared for each case so that Texts() holds only this load's report.
        state.dialogs.Clear();
        LoadCdIndex();
        // Damage in the header keeps nothing, while damage inside the groups keeps Hall.bmp, which
        // was read before the break.
        EXPECT_EQ(Described(CdIndex()), c.kept) << c.what;
        EXPECT_EQ(state.dialogs.Texts(), QStringList{kIndexReport}) << c.what;
        EXPECT_EQ(state.dialogs.shown()[0].request.icon, MsgIcon::Critical) << c.what;
    }
}

TEST_F(CdIndexTest, EmptyIndexAfterTheHeaderIsNoError) {
    // Three discs are declared but no group follows; ending right after the header is normal.
    p.Write("Config/CDContents", Header(3));
    LoadCdIndex();
    EXPECT_TRUE(CdIndex().empty());
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(CdIndexTest, FolderOfKind) {
    EXPECT_EQ(FolderOfKind(1), p.Path() + "Frames/");
    EXPECT_EQ(FolderOfKind(2), p.Path() + "Areas/");
    for (int kind : {0, 3, -1}) EXPECT_EQ(FolderOfKind(kind), "") << kind;
}

} // namespace
} // namespace storyloom
