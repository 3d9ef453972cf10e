/*
 * Checks CombineItems, which applies the Areas/DRAGGED_on_TARGET.drg file for a pair of held
 * items. The fixture writes two empty frames, opens Start and drains the setup messages. Each test
 * therefore sees only the reports and frame changes its own combination causes. The tests cover
 * slot order, file naming by direction, the script flag, damaged files and a real drag in the
 * strip.
 */
#include "state/inventory_fixture.h"
#include "state/item_combination.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image_control.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

struct CombinationFixture : InventoryFixture {
    CombinationFixture() {
        WriteFrame("Start", {});
        WriteFrame("Other", {});
        game->OpenFrame("Start", false, 0, 0);
        Messages();
    }
    void Combine(qint16 dragged, qint16 target) { CombineItems(*game, *inventory, dragged, target); }
};

TEST(ItemCombination, RemovesBothItemsInEitherSlotOrderAndAddsTheNewOne) {
    struct Case {
        QStringList held;
        qint16 dragged, target;
    };
    // key before box: box has moved up one slot when its turn comes;
    // key after box: box is still where it was.
    for (const Case& c : {Case{{"key", "lamp", "box"}, 1, 3}, Case{{"box", "lamp", "key"}, 3, 1}}) {
        CombinationFixture g;
        // The first four fields, as the cases show, are: remove the dragged item, remove the
        // target, add an item, and that item's name.
        g.project.Write("Areas/key_on_box.drg", {1, 1, 1, "gem"});
        g.Hold(c.held);
        g.Combine(c.dragged, c.target);
        EXPECT_EQ(g.Held(), QStringList({"lamp", "gem"})) << c.dragged << " on " << c.target;
        EXPECT_TRUE(g.Reports().isEmpty());
    }
}

TEST(ItemCombination, EachPairHasItsOwnFileAndNoFileMeansNoCombination) {
    CombinationFixture g;
    g.project.Write("Areas/key_on_box.drg", {1, 1, 1, "gem"});
    g.Hold({"key", "box"});
    // Dragging box onto key looks for box_on_key.drg, which is absent, so nothing changes.
    g.Combine(2, 1); // box on key
    EXPECT_EQ(g.Held(), QStringList({"key", "box"}));
    // Removes only the target, key, and adds nothing.
    g.project.Write("Areas/box_on_key.drg", {0, 1, 0, ""});
    g.Combine(2, 1);
    EXPECT_EQ(g.Held(), QStringList({"box"}));
    EXPECT_TRUE(g.Reports().isEmpty());
}

TEST(ItemCombination, TheScriptRunsOnlyWhenItsFlagIsSet) {
    struct Case {
        std::vector<RecordValue> file;
        QStringList held;
        QString frame;
    };
    const QString script = "Action.AddItem |lamp|, True : Action.GoToFrame |Other|, 0, 0";
    // Fields eight and nine are the run-script flag and the script text. A script with the flag
    // clear, or the flag with an empty script, changes nothing.
    const Case cases[] = {
        // Four items: nothing more to do.
        {{0, 0, 0, ""}, {"key", "box"}, "Start"},
        {{0, 0, 0, "", "e", "e", "e", false, script}, {"key", "box"}, "Start"},
        {{0, 0, 0, "", "e", "e", "e", true, ""}, {"key", "box"}, "Start"},
        // The script sees the items already combined and asks for a frame.
        {{1, 0, 1, "gem", "e", "e", "e", true, script}, {"box", "gem", "lamp"}, "Other"},
    };
    for (const Case& c : cases) {
        CombinationFixture g;
        g.project.Write("Areas/key_on_box.drg", c.file);
        g.Hold({"key", "box"});
        g.Combine(1, 2);
        EXPECT_EQ(g.Held(), c.held);
        // GoToFrame in the script moves the game from Start to Other.
        EXPECT_EQ(g.game->CurrentFrameName, c.frame);
        EXPECT_TRUE(g.Reports().isEmpty());
    }
}

TEST(ItemCombination, ADamagedFileIsReportedAndKeepsWhatChangedBeforeIt) {
    struct Case {
        QByteArray file;
        QStringList held;
    };
    // Text in a numeric field, or text where the flag belongs, gives a report and leaves the items
    // untouched.
    const Case cases[] = {
        {"\"one\",0,0,\"\"\r\n", {"key", "box"}},
        // Cut off in the editor's fields, after the items changed.
        {"1,0,1,\"gem\",0\r\n", {"box", "gem"}},
        {"0,0,0,\"\",0,0,0,\"yes\",\"x\"\r\n", {"key", "box"}},
    };
    for (const Case& c : cases) {
        CombinationFixture g;
        g.project.WriteBytes("Areas/key_on_box.drg", c.file);
        g.Hold({"key", "box"});
        g.Combine(1, 2);
        EXPECT_EQ(g.Held(), c.held) << c.file.constData();
        EXPECT_EQ(g.Reports(), QStringList({" Unable to combine items."})) << c.file.constData();
    }
}

TEST(ItemCombination, DroppingOneItemOnAnotherInTheStripCombinesThem) {
    CombinationFixture g;
    // The file is named dragged-first: gem is dragged onto lamp.
    g.project.Write("Areas/gem_on_lamp.drg", {1, 1, 1, "key"});
    g.Hold({"lamp", "gem"});
    Inventory& inv = *g.inventory;
    inv.OpenInventoryStrip();
    Canvas& canvas = *g.game->canvas;
    const QPoint gem = inv.PickedObject->Item(2).OriginInRootPx() + QPoint(16, 16);
    const QPoint lamp = inv.PickedObject->Item(1).OriginInRootPx() + QPoint(16, 16);
    canvas.PressAt(gem, kLeftButton, 0);
    canvas.MoveTo(lamp, kLeftButton, 0);
    // Pressing on gem, moving over lamp and releasing there runs the combination, so both go and
    // key is added.
    canvas.ReleaseAt(lamp, kLeftButton, 0);
    EXPECT_EQ(g.Held(), QStringList({"key"}));
}

} // namespace
} // namespace storyloom::test
