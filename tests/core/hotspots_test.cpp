/*
 * Checks how opening a frame builds its hotspot controls from the hotspot records. It covers which
 * file is read, where each control is placed and when it is shown, and which picture, pointer and
 * animation it gets. It also covers how bad or cut-short records are reported. Each test builds a
 * fresh GameFixture, writes project files through it, opens a frame with OpenFrame, then inspects
 * the Area and AniGif control arrays and the collected messages. OpenWithHotspots is the shared
 * path: it writes an empty frame description, then the hotspot file, and only then opens the
 * frame.
 */
#include "core/game_fixture.h"

#include "platform/ui/image_control.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/frame_control.h"
#include "support/media_files.h"
#include "support/picture_files.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// Opens frame "Start" whose hotspot file holds `hotspots`.
void OpenWithHotspots(GameFixture& g, const std::vector<HotspotDescription>& hotspots, const char* file = "FramesData/Start.fm2") {
    // The frame description must exist before opening; the hotspot records go in a separate file
    // named after the frame, the .fm2 file unless another is given.
    g.WriteFrame("Start", {});
    g.project.Write(file, HotspotItems(hotspots));
    g.game->OpenFrame("Start", false, 0, 0);
}

TEST(Hotspots, MergedFileWinsAndMarksWhereMergedHotspotsStart) {
    // Each case lists the number field of every record in the .mr2 file. MergedHotspotIndex is
    // expected to be the 1-based position of the first record after the first whose number is 1,
    // or 1 when numbering never restarts: {1, 2, 3, 1, 2} gives 4, {1, 2, 3} gives 1 and {1, 1}
    // gives 2.
    const struct {
        std::vector<int> numbers;
        bool alsoOwnFile;
        int merged;
    } cases[] = {{{1, 2, 3, 1, 2}, true, 4}, {{1, 2, 3}, false, 1}, {{1, 1}, false, 2}};
    for (const auto& c : cases) {
        GameFixture g;
        std::vector<HotspotDescription> hotspots;
        for (int number : c.numbers) hotspots.push_back({.number = number});
        // An eight-record .fm2 written beside the .mr2 file must be ignored, so the control count
        // still equals the merged file's record count.
        if (c.alsoOwnFile) g.project.Write("FramesData/Start.fm2", HotspotItems({{}, {}, {}, {}, {}, {}, {}, {}}));
        OpenWithHotspots(g, hotspots, "FramesData/Start.mr2");
        EXPECT_EQ(g.game->MergedHotspotIndex, c.merged);
        EXPECT_EQ(g.game->Area->UBound(), int(c.numbers.size())) << "only the merged file is read";
    }
}

TEST(Hotspots, ControlsLieTwoPixelsInsideTheirRectangle) {
    GameFixture g;
    OpenWithHotspots(g, {{.left = 300, .top = 300, .width = 100, .height = 40}, {.left = 15, .top = 30, .width = 90, .height = 150}});
    const ImageControl& a = g.game->Area->Item(1);
    // Each control is inset 30 units on every side, so width and height lose 60. For the first,
    // 300 + 30 = 330 and 100 - 60 = 40, while its height 40 - 60 would be negative and ends at 1.
    // For the second, 15 + 30 = 45, 30 + 30 = 60, 90 - 60 = 30 and 150 - 60 = 90.
    EXPECT_EQ(QRectF(a.Left(), a.Top(), a.Width(), a.Height()), QRectF(330, 330, 40, 1));
    const ImageControl& b = g.game->Area->Item(2);
    EXPECT_EQ(QRectF(b.Left(), b.Top(), b.Width(), b.Height()), QRectF(45, 60, 30, 90));
    EXPECT_TRUE(a.Visible());
}

TEST(Hotspots, VisibilityFollowsConditionsAndTheDisappearList) {
    const struct {
        const char* what;
        QStringList mustBeFalse, mustBeTrue;
        int conditions;
        bool visible;
    } cases[] = {
        {"no conditions although the lists fail", {"one"}, {"zero"}, 0, true},
        {"all hold", {"zero"}, {"one"}, 1, true},
        {"a false variable is 1", {"zero", "one"}, {}, 1, false},
        {"a true variable is 0", {}, {"one", "zero"}, 1, false},
        {"unknown variables never hide", {"missing"}, {"missing"}, 1, true},
        {"a duplicate name counts by its first value", {}, {"twice"}, 1, true},
    };
    for (const auto& c : cases) {
        GameFixture g;
        // The list holds zero, one and two entries both named twice; zero is never changed below
        // and must read 0.
        g.project.Write("Config/Variables", {"Variables", "zero", "one", "twice", "twice"});
        g.game->variables.LoadVariables();
        g.game->variables.ChangeVariableValue("one", 1);
        // Item(3) is set directly rather than by name, so the two entries called twice end with
        // different values; the duplicate case expects the name to read as true.
        g.game->variables.Variables.Item(3)->SetValue(1);
        // Only the first record carries conditions. The plain record after it checks that the
        // variable lists were consumed, since a misread list would shift every later field.
        OpenWithHotspots(g, {{.conditions = c.conditions, .mustBeFalse = c.mustBeFalse, .mustBeTrue = c.mustBeTrue}, {}});
        EXPECT_EQ(g.game->Area->Item(1).Visible(), c.visible) << c.what;
        EXPECT_TRUE(g.game->Area->Item(2).Visible()) << c.what << ": the record after it is read in step";
        // Unknown names must neither hide the hotspot nor raise a message.
        EXPECT_EQ(g.Messages(), QStringList()) << c.what;
    }
}

TEST(Hotspots, DisappearedHotspotsStayHiddenInTheirFrameOnly) {
    GameFixture g;
    // Disappear entries pair a frame name with a hotspot index; only index 2 in frame Start should
    // end up hidden.
    g.game->variables.Disappear.Add("Start", 2);
    g.game->variables.Disappear.Add("start", 1); // another frame: names are exact
    OpenWithHotspots(g, {{}, {}, {}});
    EXPECT_TRUE(g.game->Area->Item(1).Visible());
    EXPECT_FALSE(g.game->Area->Item(2).Visible());
    EXPECT_TRUE(g.game->Area->Item(3).Visible());
    // Reopening the same frame rebuilds the controls, yet the Disappear entry still applies.
    g.game->OpenFrame("Start", false, 0, 0);
    EXPECT_FALSE(g.game->Area->Item(2).Visible()) << "for the rest of the game";
}

TEST(Hotspots, NewerRecordsMayCarryTheAnimationSpeed) {
    GameFixture g;
    // Speed may be stored as text or as a number. Neither may produce a message or stop the
    // records after it from loading, so all three controls exist.
    OpenWithHotspots(g, {{.speed = RecordValue("20 fps")}, {}, {.speed = RecordValue(5)}});
    EXPECT_EQ(g.Messages(), QStringList());
    EXPECT_EQ(g.game->Area->UBound(), 3);
}

TEST(Hotspots, PicturesStretchedOrAtTheirOwnSize) {
    GameFixture g;
    // The first record spells the name Door.bmp while the file is door.bmp, so the lookup in Areas
    // must ignore letter case.
    g.project.WritePicture("Areas/door.bmp", QSize(6, 4), Qt::yellow);
    OpenWithHotspots(g, {{.left = 0, .top = 0, .width = 300, .height = 300, .hasPicture = true, .picture = "Door.bmp", .stretch = 1},
                         {.left = 300, .top = 0, .width = 300, .height = 300, .hasPicture = true, .picture = "door.bmp"}});
    const ImageControl& stretched = g.game->Area->Item(1);
    // A 300 by 300 hotspot at the origin covers 20 by 20 pixels at 15 units per pixel; the 2 pixel
    // inset on each side leaves (2, 2, 16, 16), with the picture stretched to fill it.
    EXPECT_EQ(stretched.RectPx(), QRect(2, 2, 16, 16));
    EXPECT_FALSE(stretched.GetPicture().IsNull());
    // Without stretch the control keeps the 6 by 4 picture size and only takes the inset origin:
    // 300 / 15 + 2 = 22.
    EXPECT_EQ(g.game->Area->Item(2).RectPx(), QRect(22, 2, 6, 4));
}

TEST(Hotspots, PointerFilesKeepTheirHotSpot) {
    GameFixture g;
    g.project.MakeFolder("Icons");
    // The cursor file's hot spot at (3, 5) must survive loading as the control's mouse icon.
    WriteCursorFile(g.project.FilePath("Icons/hand.cur"), QSize(16, 16), QPoint(3, 5), Qt::black);
    // A pointer named Default gives the standard pointer kind rather than a custom icon.
    OpenWithHotspots(g, {{.pointer = "hand.cur"}, {.pointer = "Default"}});
    EXPECT_EQ(g.game->Area->Item(1).MousePointer(), kPointerCustom);
    EXPECT_EQ(g.game->Area->Item(1).MouseIcon().HotSpot(), QPoint(3, 5));
    EXPECT_EQ(g.game->Area->Item(2).MousePointer(), kPointerDefault);
}

TEST(Hotspots, BadRecordsAreReportedAndTheOthersLoad) {
    GameFixture g;
    g.WriteFrame("Start", {});
    auto items = HotspotItems({{}, {}, {.hasPicture = true, .picture = "gone.bmp"}, {}});
    // The offset assumes four records of equal length with nothing before them, so a quarter of
    // the list is where the second record starts.
    const size_t secondRecord = items.size() / 4;
    items[secondRecord + 12] = "wide"; // the width of hotspot 2
    g.project.Write("FramesData/Start.fm2", items);
    g.game->OpenFrame("Start", false, 0, 0);
    const QStringList messages = g.Messages();
    // Expected in order: the type mismatch in record 2, the picture lookup's own warning, then the
    // load failure for record 3.
    ASSERT_EQ(messages.size(), 3) << messages.join("|").toStdString();
    EXPECT_TRUE(messages[0].endsWith(" Unable to load hotspot #2. Type mismatch")) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains("gone.bmp")) << "the lookup warns of the missing file";
    EXPECT_TRUE(messages[2].endsWith(" Unable to load hotspot #3. File not found")) << messages[2].toStdString();
    // Failed records still leave their controls: four exist, record 3 has no picture, and record 4
    // is placed as usual at (2, 2, 16, 16).
    ASSERT_EQ(g.game->Area->UBound(), 4);
    EXPECT_TRUE(g.game->Area->Item(3).GetPicture().IsNull());
    EXPECT_EQ(g.game->Area->Item(4).RectPx(), QRect(2, 2, 16, 16));
}

TEST(Hotspots, CutShortFileStopsVisibilityWithAReport) {
    GameFixture g;
    g.WriteFrame("Start", {});
    auto items = HotspotItems({{}, {.conditions = 1, .mustBeTrue = {"a", "b"}}});
    // Dropping the last three items cuts the second record's mustBeTrue list short, so reading
    // runs past the end of the file.
    items.erase(items.end() - 3, items.end());
    g.project.Write("FramesData/Start.fm2", items);
    g.game->OpenFrame("Start", false, 0, 0);
    const QStringList messages = g.Messages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().endsWith(" Unable to set hotspots visibility. Input past end of file"))
        << messages.last().toStdString();
    // The first record was fully read before the visibility pass stopped, so it stays visible.
    EXPECT_TRUE(g.game->Area->Item(1).Visible());
}

TEST(Hotspots, ReopeningReplacesTheHotspots) {
    GameFixture g;
    OpenWithHotspots(g, {{}, {}, {}, {}, {}});
    g.WriteFrame("Next", {});
    g.project.Write("FramesData/Next.fm2", HotspotItems({{}, {}}));
    g.game->OpenFrame("Next", false, 0, 0);
    // Index 0 survives every reload while controls 3 to 5 from Start are unloaded, leaving just
    // the two new ones.
    EXPECT_EQ(g.game->Area->Indices(), (std::vector<int>{0, 1, 2}));
    g.WriteFrame("Empty", {});
    g.game->OpenFrame("Empty", false, 0, 0);
    // A frame with no hotspot file leaves only index 0 and resets MergedHotspotIndex to 1.
    EXPECT_EQ(g.game->Area->Indices(), (std::vector<int>{0}));
    EXPECT_EQ(g.game->MergedHotspotIndex, 1);
}

} // namespace
} // namespace storyloom::test

namespace storyloom::test {
namespace {

TEST(Hotspots, AnimatedPicturesFollowTheirHotspotsVisibility) {
    GameFixture g;
    g.project.MakeFolder("Areas");
    WriteAnimatedGif(g.project.FilePath("Areas/fire.gif"), 8, 8, {Qt::red, Qt::yellow}, 10);
    // lamp starts at 0, so the hotspot that needs it true begins hidden.
    g.project.Write("Config/Variables", {"Variables", "lamp"});
    g.game->variables.LoadVariables();
    OpenWithHotspots(g, {{.left = 300, .top = 150, .animated = 1, .hasPicture = true, .picture = "fire.gif",
                          .conditions = 1, .mustBeTrue = {"lamp"}, .speed = RecordValue(20)}});
    EXPECT_EQ(g.Messages(), QStringList());
    const ImageControl& area = g.game->Area->Item(1);
    // An animated picture is shown by a separate AniGifBox control at the hotspot's inset
    // position, 300 + 30 and 150 + 30. The hotspot's own control sits at the origin at 15 by 15.
    EXPECT_EQ(QRectF(area.Left(), area.Top(), area.Width(), area.Height()), QRectF(0, 0, 15, 15));
    ASSERT_TRUE(g.game->AniGifBox->Exists(1));
    EXPECT_EQ(g.game->AniGifBox->Item(1).Left(), 330);
    EXPECT_EQ(g.game->AniGifBox->Item(1).Top(), 180);
    EXPECT_FALSE(g.game->AniGifBox->Item(1).Visible());

    g.game->variables.ChangeVariableValue("lamp", 1);
    // ShowOrNotShowAreas reapplies the conditions after the variable changes, and the box's
    // visibility and playing state follow them.
    g.game->ShowOrNotShowAreas();
    EXPECT_TRUE(g.game->AniGifBox->Item(1).Visible());
    EXPECT_TRUE(g.game->AniGif->Item(1).IsPlaying()) << "restarted when it shows again";
    g.game->variables.ChangeVariableValue("lamp", 0);
    g.game->ShowOrNotShowAreas();
    EXPECT_FALSE(g.game->AniGifBox->Item(1).Visible());
    EXPECT_FALSE(g.game->AniGif->Item(1).IsPlaying());

    g.WriteFrame("Next", {});
    g.game->OpenFrame("Next", false, 0, 0);
    // Opening another frame unloads both animation arrays down to index 0.
    EXPECT_EQ(g.game->AniGif->UBound(), 0);
    EXPECT_EQ(g.game->AniGifBox->UBound(), 0);
}

} // namespace
} // namespace storyloom::test
