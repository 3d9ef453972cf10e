/*
 * Tests ReadFrameFile on frame records built by FrameItems. Optional trailing groups keep their
 * defaults when the file ends before them. A group cut in the middle fails with input past end of
 * file while keeping what was read. Channel rows reach a callback, gaps are filled from the row
 * before, and rows wider than a channel are skipped.
 */
#include "core/frame_file.h"

#include "core/game_fixture.h"
#include "project/record_reader.h"
#include "support/runtime_error_number.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// When rows is given, the callback checks that channels arrive numbered from 1 in order and
// collects each row.
FrameFile Read(FixtureProject& p, const std::vector<RecordValue>& items, QList<ChannelSettings>* rows = nullptr) {
    p.Write("Frames/F.fme", items);
    RecordReader reader = RecordReader::Open(p.FilePath("Frames/F.fme"));
    FrameFile frame;
    ReadFrameFile(reader, frame, [&](int channel, const ChannelSettings& row) {
        if (rows) {
            EXPECT_EQ(channel, rows->size() + 1);
            rows->append(row);
        }
    });
    return frame;
}

TEST(FrameFileReading, OptionalGroupsKeepTheirDefaultsWhenTheFileEndsBeforeThem) {
    FixtureProject p;
    FrameDescription description;
    description.stopAllSounds = true;
    description.videoInCutScene = true;
    description.soundLoops = false;
    description.timerWithTransition = true;
    description.timerTransitionNumber = 3;
    description.scriptEnabled = true;
    description.script = "x = |a|";
    description.fadeMs = 700;
    description.videoBefore = true;
    // Each extra group makes one more field take the description's value; soundLoops is false, so
    // frameSoundLoops stays at its default true until group 3 is read.
    for (int groups = 0; groups <= 8; ++groups) {
        description.groups = groups;
        const FrameFile f = Read(p, FrameItems(description));
        EXPECT_EQ(f.stopAllSounds, groups >= 1) << groups;
        EXPECT_EQ(f.videoInCutSceneArea, groups >= 2) << groups;
        EXPECT_EQ(f.frameSoundLoops, groups < 3) << groups;
        EXPECT_EQ(f.TimerWithTransition.has_value(), groups >= 4) << groups;
        EXPECT_EQ(f.TimerTransitionNumber.has_value(), groups >= 5) << groups;
        // The script is written with |a| and read back with "a": pipes become double quotes.
        EXPECT_EQ(f.script, groups >= 6 ? "x = \"a\"" : "") << groups;
        EXPECT_EQ(f.fadeMilliseconds, groups >= 7 ? 700 : 0) << groups;
        EXPECT_EQ(f.videoBeforeFrame, groups >= 8) << groups;
    }
}

TEST(FrameFileReading, ACutGroupFailsWithWhatWasReadKept) {
    FixtureProject p;
    FrameDescription description;
    description.stopAllSounds = true;
    auto items = FrameItems(description);
    // The ten fixed items and the three of group 1 stay, leaving only two of group 2's nine items,
    // so stopAllSounds is complete.
    items.erase(items.begin() + 15, items.end()); // inside the group of items 14 to 22
    p.Write("Frames/F.fme", items);
    RecordReader reader = RecordReader::Open(p.FilePath("Frames/F.fme"));
    FrameFile f;
    // The read throws, yet stopAllSounds from the complete group stays set in f.
    EXPECT_EQ(ErrorNumberOf([&] { ReadFrameFile(reader, f); }), RuntimeError::InputPastEndOfFile);
    EXPECT_TRUE(f.stopAllSounds);
}

TEST(FrameFileReading, ChannelRowsFillGapsFromTheRowBefore) {
    FixtureProject p;
    // Six groups written, so the appended items form group 7: six zeros, fade 1200, a zero, 3
    // values a row, 2 rows (4, true, false and 2, false, true), then true for group 8.
    auto items = FrameItems({.groups = 6});
    // Three values a row: request, fade, loop; volume and file stay from before.
    items.insert(items.end(), {0, 0, 0, 0, 0, 0, 1200, 0, 3, 2, 4, true, false, 2, false, true, true});
    QList<ChannelSettings> rows;
    const FrameFile f = Read(p, items, &rows);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].request, 4);
    EXPECT_TRUE(rows[0].fade);
    // The second row's own values: request 2 and loop true.
    EXPECT_EQ(rows[1].request, 2);
    EXPECT_TRUE(rows[1].loop);
    EXPECT_TRUE(f.videoBeforeFrame);

    // Rows wider than a channel are passed over, unused.
    items = FrameItems({.groups = 6});
    // Six values a row is wider than a channel; one such row, then group 8's true, which is still
    // read correctly because the row was skipped whole.
    items.insert(items.end(), {0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 4, true, false, 5.0, "a.wav", "extra", true});
    rows.clear();
    EXPECT_TRUE(Read(p, items, &rows).videoBeforeFrame);
    EXPECT_TRUE(rows.isEmpty());
}

} // namespace
} // namespace storyloom::test
