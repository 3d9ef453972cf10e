/*
 * Tests for LoadFrameTexts, which fills a control array of labels from a frame's text file in
 * FramesData and sets a merged-start index; when both exist, the .mr1 file is read and the .fm1
 * file is ignored. TextItems builds the item list for each record. TextFiles points the project
 * paths at a fresh fixture project before any load, so every case reads only what it wrote itself.
 */
#include "state/frame_texts.h"

#include "core/game_flags.h"
#include "core/game_fixture.h"
#include "platform/ui/label_control.h"
#include "platform/ui/canvas.h"
#include "project/project_paths.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// The text-box array of a window, on its own.
struct Texts {
    // Declared before Text because Text's first label is created with &owner as its parent, and
    // members are built in declaration order.
    QObject owner;
    ControlArray<LabelControl> Text{new LabelControl("Text", &owner)};
    // 99 is a marker no load produces here, so a case can tell whether LoadFrameTexts wrote the
    // value at all.
    qint16 merged = 99;
    QStringList Captions() const {
        QStringList captions;
        for (int i : Text.Indices())
            if (i > 0) captions << Text[i].Caption();
        return captions;
    }
};

struct TextFiles {
    CleanState state;
    FixtureProject project;
    TextFiles() { SetProjectPaths(project.Path()); }
};

TEST(FrameTexts, MergedFileWinsAndMarksWhereMergedBoxesStart) {
    const struct {
        std::vector<int> numbers;
        bool alsoOwnFile;
        qint16 merged;
    } cases[] = {{{1, 2, 3, 1, 2}, true, 4}, {{1, 2, 3}, false, 1}, {{2, 1}, false, 2}};
    for (const auto& c : cases) {
        TextFiles f;
        std::vector<TextDescription> texts;
        for (int number : c.numbers) texts.push_back({.number = number, .caption = QString("t%1").arg(texts.size() + 1)});
        f.project.Write("FramesData/Hall.mr1", TextItems(texts));
        if (c.alsoOwnFile) f.project.Write("FramesData/Hall.fm1", TextItems({{.caption = "own"}}));
        Texts t;
        LoadFrameTexts(t.Text, "Hall", t.merged, false);
        EXPECT_EQ(t.merged, c.merged);
        EXPECT_EQ(t.Captions().size(), qsizetype(c.numbers.size()));
        EXPECT_FALSE(t.Captions().contains("own"));
    }
}

TEST(FrameTexts, RecordsGiveCaptionPlaceFontAndColour) {
    TextFiles f;
    f.project.Write("FramesData/Hall.fm1",
                    TextItems({{.caption = "Two\r\nlines", .left = 300, .top = 45, .bold = true, .italic = false,
                                .font = "", .size = 12, .strike = true, .underline = false, .colour = 0x0000FF}}));
    Texts t;
    LoadFrameTexts(t.Text, "Hall", t.merged, false);
    ASSERT_TRUE(t.Text.Exists(1));
    const LabelControl& box = t.Text[1];
    EXPECT_EQ(box.Caption(), "Two\r\nlines");
    EXPECT_EQ(box.Lines(), QStringList({"Two", "lines"}));
    EXPECT_EQ(box.Left(), 300);
    EXPECT_EQ(box.Top(), 45);
    // The record's empty font name becomes Arial.
    EXPECT_EQ(box.Font(), (ControlFont{"Arial", 12, true, false, false, true}));
    EXPECT_EQ(box.ForeColor(), 0x0000FFu);
    EXPECT_TRUE(box.AutoSize());
    EXPECT_TRUE(box.Visible());
    EXPECT_GT(box.Height(), 0);
    // With only the own file present, merged is 1.
    EXPECT_EQ(t.merged, 1);
}

TEST(FrameTexts, BadValuesAreSkippedAndCutRecordsStillShow) {
    TextFiles f;
    auto items = TextItems({{.caption = "first"}, {.caption = "second", .left = 600}});
    items[11] = "left"; // not a number: the box keeps its left, the rest stays in place
    items.erase(items.end() - 6, items.end()); // the second record ends after its font name
    f.project.Write("FramesData/Hall.fm1", items);
    Texts t;
    LoadFrameTexts(t.Text, "Hall", t.merged, false);
    // Neither the bad value nor the cut record raises a dialog.
    EXPECT_EQ(f.state.dialogs.Texts(), QStringList());
    ASSERT_EQ(t.Captions(), QStringList({"first", "second"}));
    EXPECT_EQ(t.Text[1].Left(), 0);
    EXPECT_EQ(t.Text[1].Top(), 150);
    EXPECT_EQ(t.Text[1].Font().name, "Arial");
    EXPECT_EQ(t.Text[2].Left(), 600);
    EXPECT_TRUE(t.Text[2].Visible());
}

TEST(FrameTexts, NoFileMeansNoBoxes) {
    TextFiles f;
    Texts t;
    LoadFrameTexts(t.Text, "Hall", t.merged, false);
    EXPECT_EQ(t.Text.UBound(), 0);
    EXPECT_EQ(t.merged, 99) << "left alone without a file";
    EXPECT_EQ(f.state.dialogs.Texts(), QStringList());
}

TEST(FrameTexts, StoppedGameEndsLoadingAtTheNextRecord) {
    TextFiles f;
    f.project.Write("FramesData/Hall.fm1", TextItems({{}, {}}));
    // With GameStopped set before loading, no record is read, so the array keeps only index 0.
    GameFlags().GameStopped = true;
    Texts t;
    LoadFrameTexts(t.Text, "Hall", t.merged, false);
    EXPECT_EQ(t.Text.UBound(), 0);
}

TEST(FrameTexts, OpeningAFrameReplacesTheBoxes) {
    GameFixture g;
    g.WriteFrame("Five", {});
    g.WriteFrame("Three", {});
    g.project.Write("FramesData/Five.fm1", TextItems({{}, {}, {}, {}, {}}));
    g.project.Write("FramesData/Three.fm1", TextItems({{.caption = "a"}, {.caption = "b"}, {.caption = "c"}}));
    g.game->OpenFrame("Five", false, 0, 0);
    g.game->OpenFrame("Three", false, 0, 0);
    // Indices 0 to 3 show that the fourth and fifth boxes of the first frame were removed, not
    // just hidden.
    EXPECT_EQ(g.game->Text->Indices(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(g.game->Text->Item(3).Caption(), "c");
    // Drawn over the black frame picture in white.
    const QImage shot = g.game->canvas->Grab();
    bool drawn = false;
    for (int x = 10; x < 40; ++x)
        for (int y = 10; y < 30; ++y) drawn = drawn || qGreen(shot.pixel(x, y)) > 128;
    EXPECT_TRUE(drawn);
}

} // namespace
} // namespace storyloom::test
