/*
 * Checks the inventory strip through its public members and the game it is installed in. The tests
 * cover the layout arithmetic in twips, the project switches applied at reset, and adding,
 * removing and picking up items. They also cover the timed slide open and shut, custom pictures,
 * mouse presses on items, saved games and script actions. Each test builds its own
 * InventoryFixture, and most end by asserting that Reports() found no error dialog.
 */
#include "state/inventory_fixture.h"

#include "core/game_menus.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"
#include "script/script_host.h"
#include "state/game_snapshot.h"
#include "state/inventory_layout.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

TEST(InventoryLayout, PlacesItemsInRowsAndSizesTheStrip) {
    struct Case {
        // Inputs are the game width and the gaps in pixels and a 1-based item number n; the
        // expected position and height are in twips.
        int width, spacingX, spacingY, n;
        int perRow;
        QPoint position;
        int stripHeight;
    };
    // The expected values use 15 twips a pixel. With 10-pixel gaps a cell is (32 + 10) x 15 = 630
    // twips, and the first slot sits one gap, 150, from each edge. The strip is one gap plus a
    // cell per row, so 16 items at 15 a row need 2 rows: 150 + 2 x 630 = 1410. With gaps of 4 and
    // 20 across 800 pixels, 12000 / 540 gives 22 a row and a height of 300 + 780.
    const Case cases[] = {
        // 640 pixels hold 15 cells of 630 twips; the 16th item opens row 2.
        {640, 10, 10, 1, 15, {150, 150}, 780},
        {640, 10, 10, 15, 15, {150 + 14 * 630, 150}, 780},
        {640, 10, 10, 16, 15, {150, 780}, 1410},
        {640, 10, 10, 31, 15, {150, 150 + 2 * 630}, 2040},
        // No gaps: cells of exactly one icon.
        {64, 0, 0, 3, 2, {0, 480}, 960},
        // Wider gaps below than beside.
        {800, 4, 20, 2, 22, {60 + 540, 300}, 300 + 780},
        // A game narrower than one cell still shows one item a row.
        {20, 10, 10, 2, 1, {150, 780}, 1410},
        // The empty strip is one row high.
        {640, 10, 10, 0, 15, {150, 150}, 780},
    };
    for (const Case& c : cases) {
        const InventoryLayout layout{c.spacingX, c.spacingY, c.width};
        SCOPED_TRACE(testing::Message() << c.width << " " << c.spacingX << " " << c.spacingY << " item " << c.n);
        EXPECT_EQ(layout.ItemsPerRow(), c.perRow);
        EXPECT_EQ(layout.SlotPosition(c.n), c.position);
        EXPECT_EQ(layout.StripHeight(c.n), c.stripHeight);
    }
}

TEST(Inventory, ResetClosesTheStripAndShowsTheButtonAsTheProjectSays) {
    InventoryFixture g;
    Inventory& inv = *g.inventory;
    // The closed strip is one row high, 780 twips, and sits its full height above the top edge; it
    // spans the game width, 640 x 15 twips.
    EXPECT_EQ(inv.Inventory1->Height(), 780);
    EXPECT_EQ(inv.Inventory1->Top(), -780);
    EXPECT_EQ(inv.Inventory1->Width(), 640 * 15);
    EXPECT_TRUE(inv.Inventory1->Visible());
    EXPECT_FALSE(inv.Inventory2->Visible()); // HideEmptyInventory by default
    EXPECT_EQ(inv.Inventory2->GetPicture().Image().size(), QSize(90, 24));

    // Each project switch takes effect through the ResetAll that follows it.
    ProjectInfo().HideEmptyInventory = false;
    g.game->ResetAll();
    EXPECT_TRUE(inv.Inventory2->Visible());

    ProjectInfo().InventoryEnabled = false;
    g.game->ResetAll();
    EXPECT_FALSE(inv.Inventory1->Visible());
    EXPECT_FALSE(inv.Inventory2->Visible());
    g.Hold({"key"});
    // Without a strip the items lie on the frame at the same places.
    EXPECT_EQ(inv.PickedObject->Item(1).Container(), static_cast<ContainerControl*>(g.game->PictureBox));
    // The point (10, 10) in pixels is the 150-twip gap the strip would give its first slot.
    EXPECT_EQ(inv.PickedObject->Item(1).RectPx(), QRect(10, 10, 32, 32));
    EXPECT_TRUE(inv.PickedObject->Item(1).IsShown());
}

TEST(Inventory, TheBuiltInButtonReadsInventoryInLightGreyOnBlack) {
    // BuiltInButtonPicture is static, so no fixture is needed.
    const QImage button = Inventory::BuiltInButtonPicture().Image();
    ASSERT_EQ(button.size(), QSize(90, 24));
    EXPECT_EQ(QColor(button.pixel(0, 0)), QColor(Qt::black));
    int grey = 0;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x) {
            const QColor c(button.pixel(x, y));
            // Counts light, neutral grey pixels: equal channels above 100, which the black
            // background cannot match.
            if (c.red() > 100 && c.red() == c.green() && c.green() == c.blue()) ++grey;
        }
    EXPECT_GT(grey, 40); // the letters
}

TEST(Inventory, AddedItemsTakeTheirSlotIconNameAndGrowTheStrip) {
    InventoryFixture g;
    Inventory& inv = *g.inventory;
    // These are set after the fixture's reset, yet the items added next are placed by them: 64 x
    // 15 = 960 twips holds two cells of (32 + 0) x 15 = 480.
    ProjectInfo().GameWidth = 64; // two items a row
    ProjectInfo().InventorySpacingX = 0;
    g.Hold({"key", "box", "gem"});
    EXPECT_EQ(g.game->ObjectsCount, 3);
    EXPECT_EQ(g.Held(), QStringList({"key", "box", "gem"}));
    const ImageControl& gem = inv.PickedObject->Item(3);
    EXPECT_EQ(gem.Tag(), "gem");
    EXPECT_EQ(gem.ToolTipText(), "gem");
    EXPECT_EQ(gem.Left(), 0);
    // The third item opens row 2, one cell of 630 below the 150-twip top gap.
    EXPECT_EQ(gem.Top(), 150 + 630);
    EXPECT_EQ(gem.GetPicture().Image().size(), QSize(32, 32));
    EXPECT_FALSE(gem.DragIcon().IsNull());
    EXPECT_TRUE(gem.Visible());
    // Two rows: 150 + 2 x 630 = 1410.
    EXPECT_EQ(inv.Inventory1->Height(), 150 + 2 * 630);
    // Scripts' items do not open the strip: it grew closed.
    EXPECT_EQ(inv.Inventory1->Top(), -inv.Inventory1->Height());
    // The button shows once something is held, although HideEmptyInventory is on by default.
    EXPECT_TRUE(inv.Inventory2->Visible());
    EXPECT_TRUE(g.Reports().isEmpty());
}

TEST(Inventory, RemovingAnItemMovesItsFollowersUpAndKeepsThePlaces) {
    InventoryFixture g;
    Inventory& inv = *g.inventory;
    g.Hold({"key", "box", "gem"});
    // Captured before the removal, to show that slot 2 keeps its place while its content changes.
    const QRect second = inv.PickedObject->Item(2).RectPx();
    inv.RemovePickedObject(2);
    EXPECT_EQ(g.Held(), QStringList({"key", "gem"}));
    EXPECT_EQ(inv.PickedObject->Item(2).RectPx(), second);
    EXPECT_EQ(inv.PickedObject->Item(2).ToolTipText(), "gem");
    // Slot 3 no longer exists: the array shrinks by one rather than keeping an empty slot.
    EXPECT_FALSE(inv.PickedObject->Exists(3));

    inv.RemovePickedObject(2);
    inv.RemovePickedObject(1);
    EXPECT_EQ(g.game->ObjectsCount, 0);
    // Emptied, the strip falls back to one row, and the button hides again under the default
    // HideEmptyInventory.
    EXPECT_EQ(inv.Inventory1->Height(), 780);
    EXPECT_FALSE(inv.Inventory2->Visible());
    EXPECT_TRUE(g.Reports().isEmpty());
}

TEST(Inventory, RemovingASlotThatHoldsNothingReportsAndKeepsEveryItem) {
    InventoryFixture g;
    g.Hold({"key", "box"});
    // Slot 0, a slot past the two held items and a negative slot each give one report.
    for (qint16 slot : {qint16(0), qint16(3), qint16(-1)}) g.inventory->RemovePickedObject(slot);
    EXPECT_EQ(g.Held(), QStringList({"key", "box"}));
    EXPECT_EQ(g.Reports(), QStringList(3, " Unable to remove the item from the inventory."));
}

TEST(Inventory, AnItemWithoutItsIconIsReportedButStaysHeldAndUsable) {
    InventoryFixture g;
    g.WriteItem("map", false);
    // Clears the dialogs from setup; Reports() may still hold more than one entry, so only the
    // last is pinned.
    g.state.dialogs.Clear();
    g.inventory->AddPickedObject("map", true);
    const QStringList reports = g.Reports();
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), " Unable to pick up the item named 'map'. The item may be unavailable, or the icon "
                              "'map.bmp' associated to the item may be corrupt.");
    EXPECT_EQ(g.Held(), QStringList({"map"}));
    const ImageControl& map = g.inventory->PickedObject->Item(1);
    EXPECT_TRUE(map.Visible());
    // Both the shown icon and the drag icon fall back to MissingIconPicture.
    EXPECT_EQ(map.GetPicture(), Inventory::MissingIconPicture());
    EXPECT_EQ(map.DragIcon(), Inventory::MissingIconPicture());
    // The next item goes beside it.
    g.Hold({"key"});
    EXPECT_EQ(g.Held(), QStringList({"map", "key"}));
}

TEST(Inventory, AnItemWithoutItsFileIsReportedAndNotAdded) {
    InventoryFixture g;
    // The item with no .obj file is reported with an empty icon name, and ObjectsCount counts only
    // the key.
    g.Hold({"key", "unicorn"});
    EXPECT_EQ(g.Reports(), QStringList({" Unable to pick up the item named 'unicorn'. The item may be unavailable, or "
                                        "the icon '' associated to the item may be corrupt."}));
    EXPECT_EQ(g.Held(), QStringList({"key"}));
    EXPECT_EQ(g.game->ObjectsCount, 1);
}

TEST(Inventory, PickingUpFollowsTheFramesPickUpRecords) {
    InventoryFixture g;
    g.game->CurrentFrameName = "Start";
    // Builds one pick-up record of 14 fields: a text, the hotspot number, eight zeros, the pick-up
    // value, the item name, one more text and the separator line.
    auto record = [](int hotspot, RecordValue pick, const QString& item) {
        std::vector<RecordValue> r{"head", hotspot};
        for (int i = 0; i < 8; ++i) r.push_back(0);
        r.push_back(pick);
        r.push_back(item);
        r.push_back("more");
        r.push_back("----- SEPARATOR -----");
        return r;
    };
    std::vector<RecordValue> items;
    // Three records back to back: hotspot 1 with pick-up 0, hotspot 2 with 1 and hotspot 3 with
    // True.
    for (const auto& r : {record(1, 0, "lamp"), record(2, 1, "key"), record(3, true, "gem")})
        items.insert(items.end(), r.begin(), r.end());
    g.project.Write("FramesData/Start.fm4", items);

    struct Case {
        qint16 hotspot;
        QStringList held;
    };
    // A pick-up value of 0 ends the reading too; #TRUE# is -1, not 1.
    for (const Case& c : {Case{1, {}}, Case{2, {"key"}}, Case{3, {"key"}}, Case{4, {"key"}}, Case{2, {"key", "key"}}}) {
        g.inventory->PickOrNotPickObject(c.hotspot);
        EXPECT_EQ(g.Held(), c.held) << "hotspot " << c.hotspot;
    }
    EXPECT_TRUE(g.Reports().isEmpty());

    // A hotspot field that holds text ends in the procedure's error report, Type mismatch.
    g.project.WriteBytes("FramesData/Start.fm4", "\"head\",\"two\"\r\n");
    g.inventory->PickOrNotPickObject(2);
    EXPECT_EQ(g.Reports(), QStringList({" Error in the \"PickOrNotPickObject\" procedure.\r\n\r\nType mismatch"}));
}

TEST(Inventory, APickedItemOpensTheStripInAboutAThirdOfASecondAndTheTimerClosesIt) {
    InventoryFixture g;
    Inventory& inv = *g.inventory;
    // Passing false lets the pick-up open the strip, unlike Hold. The SteppedClock adds 1/60 s per
    // pass, so g.now measures the slide, allowing two passes either side of kSlideSeconds.
    g.inventory->AddPickedObject("key", false);
    EXPECT_EQ(inv.Inventory1->Top(), 0);
    EXPECT_NEAR(g.now, Inventory::kSlideSeconds, 2.0 / 60);
    EXPECT_TRUE(g.game->TimerInventory->Enabled());
    EXPECT_FALSE(inv.InventoryMoving());
    // Held open: the pointer elsewhere does not close it before the timer.
    inv.CloseInventoryStrip();
    EXPECT_EQ(inv.Inventory1->Top(), 0);
    // Restarts the clock so the closing slide is timed on its own.
    g.now = 0;
    inv.TimerInventory_Timer();
    // One tick of the timer disables it and slides the strip shut.
    EXPECT_FALSE(g.game->TimerInventory->Enabled());
    EXPECT_EQ(inv.Inventory1->Top(), -inv.Inventory1->Height());
    EXPECT_NEAR(g.now, Inventory::kSlideSeconds, 2.0 / 60);
}

TEST(Inventory, WithoutAnimationTheStripJumpsOpenAndClosed) {
    InventoryFixture g;
    ProjectInfo().InventoryOpenAnimated = false;
    ProjectInfo().InventoryCloseAnimated = false;
    Inventory& inv = *g.inventory;
    inv.OpenInventoryStrip();
    EXPECT_EQ(inv.Inventory1->Top(), 0);
    inv.CloseInventoryStrip();
    EXPECT_EQ(inv.Inventory1->Top(), -inv.Inventory1->Height());
    EXPECT_EQ(g.now, 0); // no pass waited
    // Nor does the timer close a strip that does not slide shut.
    inv.OpenInventoryStrip();
    inv.TimerInventory_Timer();
    EXPECT_EQ(inv.Inventory1->Top(), 0);
}

TEST(Inventory, CustomPicturesReplaceTheButtonAndLieAtTheBottomOfTheStrip) {
    InventoryFixture g;
    ProjectInformation& info = ProjectInfo();
    info.CustomInventoryPictures = true;
    info.InventoryBackgroundPicture = "strip.bmp";
    // Upper case here and lower case on disk, yet the button loads, so the file is found
    // regardless of case.
    info.InventoryButtonPicture = "BUTTON.bmp";
    g.project.WritePicture("Inventory/strip.bmp", {640, 100}, Qt::darkGreen);
    g.project.WritePicture("Inventory/button.bmp", {50, 20}, Qt::blue);
    g.game->ResetAll();
    Inventory& inv = *g.inventory;
    EXPECT_TRUE(inv.Inventory_Background->Visible());
    // The background is bottom-aligned in the strip: a one-row strip of 780 twips is 52 pixels, so
    // a 100-pixel picture starts at 52 - 100 = -48.
    EXPECT_EQ(inv.Inventory_Background->RectPx(), QRect(0, 52 - 100, 640, 100));
    EXPECT_EQ(inv.Inventory2->GetPicture().Image().size(), QSize(50, 20));
    g.Hold({"key"});
    // After the strip grows, the picture stays bottom-aligned: its top is 100 pixels, 1500 twips,
    // above the strip's new bottom.
    EXPECT_EQ(inv.Inventory_Background->Top(), inv.Inventory1->Height() - 1500);

    // "default", or a file that is not there, keeps the built-in look.
    info.InventoryBackgroundPicture = "Default";
    info.InventoryButtonPicture = "nothere.bmp";
    g.game->ResetAll();
    EXPECT_FALSE(inv.Inventory_Background->Visible());
    EXPECT_EQ(inv.Inventory2->GetPicture(), Inventory::BuiltInButtonPicture());
    // A missing picture file gives no report.
    EXPECT_TRUE(g.Reports().isEmpty());
}

TEST(Inventory, ResetEmptiesTheInventory) {
    InventoryFixture g;
    g.Hold({"key", "box"});
    g.game->ResetAll();
    EXPECT_EQ(g.game->ObjectsCount, 0);
    EXPECT_TRUE(g.Held().isEmpty());
    // No slot above index 0 remains in the control array.
    EXPECT_EQ(g.inventory->PickedObject->UBound(), 0);
}

TEST(Inventory, HideAndShowTheButtonOnlyWithAnInventory) {
    InventoryFixture g;
    Inventory& inv = *g.inventory;
    g.inventory->AddPickedObject("key", false);
    // Hiding the button also shuts the strip that the pick-up opened.
    inv.HideInventoryButton();
    EXPECT_FALSE(inv.Inventory2->Visible());
    EXPECT_EQ(inv.Inventory1->Top(), -inv.Inventory1->Height());
    inv.ShowInventoryButton();
    EXPECT_TRUE(inv.Inventory2->Visible());
    // With the inventory disabled, HideInventoryButton leaves the button as it was.
    ProjectInfo().InventoryEnabled = false;
    inv.HideInventoryButton();
    EXPECT_TRUE(inv.Inventory2->Visible());
}

TEST(Inventory, ALeftPressOnAnItemDragsItsIconARightPressTogglesTheMenus) {
    InventoryFixture g;
    ProjectInfo().HideEmptyInventory = false;
    g.Hold({"key", "box"});
    Inventory& inv = *g.inventory;
    inv.OpenInventoryStrip();
    Canvas& canvas = *g.game->canvas;
    // Five pixels into the second icon, in root-window pixels as Canvas takes them.
    const QPoint box = inv.PickedObject->Item(2).OriginInRootPx() + QPoint(5, 5);
    g.services.menusVisible = false;
    // A right press starts no drag and flips the menus from hidden to shown.
    canvas.PressAt(box, kRightButton, 0);
    EXPECT_FALSE(canvas.IsDragging());
    EXPECT_TRUE(g.services.menusVisible);
    canvas.ReleaseAt(box, kRightButton, 0);
    // A left press starts dragging slot 2 and hides the menus.
    canvas.PressAt(box, kLeftButton, 0);
    EXPECT_TRUE(canvas.IsDragging());
    EXPECT_FALSE(g.services.menusVisible);
    EXPECT_EQ(inv.DraggedItemIndex(), 2);
    // Dropped on itself: nothing.
    canvas.ReleaseAt(box, kLeftButton, 0);
    EXPECT_FALSE(canvas.IsDragging());
    EXPECT_EQ(g.Held(), QStringList({"key", "box"}));
}

TEST(Inventory, ASavedGameKeepsTheItemsInSlotOrderAndBringsThemBack) {
    InventoryFixture g;
    g.WriteItem("map", false); // its icon is missing: the name still counts
    // The order, a duplicate key and the iconless map must all survive the round trip.
    g.Hold({"lamp", "key", "map", "key"});
    // Drains the missing-icon report, which this test does not check.
    g.Reports();
    const QString path = g.project.FilePath("Items.sav");
    WriteSavedGame(path, GameSnapshot(*g.game));
    // Resetting between the write and the read means the items seen afterwards come only from the
    // file.
    g.game->ResetAll();
    ASSERT_TRUE(g.Held().isEmpty());
    GameRestorer restorer(*g.game);
    ReadSavedGame(path, restorer);
    EXPECT_EQ(g.Held(), QStringList({"lamp", "key", "map", "key"}));
    EXPECT_EQ(g.game->ObjectsCount, 4);
    // The restored fourth slot is shown, not merely listed.
    EXPECT_TRUE(g.inventory->PickedObject->Item(4).Visible());
}

TEST(Inventory, ScriptsAddRemoveAndHideThroughTheActionObject) {
    InventoryFixture g;
    ScriptHost& host = ScriptHost::Of(*g.game);
    // Each line must make ExecuteVBScript return false; the code is printed if it does not.
    auto run = [&](const QString& code) { EXPECT_FALSE(host.ExecuteVBScript(code, false)) << code.toStdString(); };
    run("Action.AddItem \"key\", True : Action.AddItem \"box\", True : Action.AddItem \"key\", True");
    EXPECT_EQ(g.Held(), QStringList({"key", "box", "key"}));
    // With True as the second AddItem argument, the items are added without opening the strip.
    EXPECT_EQ(g.inventory->Inventory1->Top(), -g.inventory->Inventory1->Height()); // no pop-up
    run("Action.RemoveItem \"key\", False");
    // Of the two keys, the one in slot 3 goes, as the expected list shows.
    EXPECT_EQ(g.Held(), QStringList({"key", "box"}));
    run("Action.HideInventoryButton");
    EXPECT_FALSE(g.inventory->Inventory2->Visible());
    run("Action.ShowInventoryButton");
    EXPECT_TRUE(g.inventory->Inventory2->Visible());
    run("Action.RemoveAllItems");
    EXPECT_TRUE(g.Held().isEmpty());
    EXPECT_TRUE(g.Reports().isEmpty());
}

} // namespace
} // namespace storyloom::test
