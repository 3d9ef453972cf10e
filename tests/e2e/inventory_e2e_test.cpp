// The inventory on the real player, with the demo's workshop: items picked
// up from hotspots, combined by dragging one onto the other, used on a
// hotspot, kept in a saved game and brought back by loading it.
#include "player_run.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

// A copy of the demo game that a run may write its saved games into.
struct DemoCopy {
    DemoCopy() {
        const QDir demo(QStringLiteral(STORYLOOM_TESTS_DIR "/../games/demo"));
        QDirIterator it(demo.absolutePath(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = dir.filePath(demo.relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
    }
    QString Path() const { return dir.path(); }
    QTemporaryDir dir;
};

// From the welcome screen to the workshop with the magnet and the string.
const QStringList kToTheWorkshop{
    "welcome start", "wait 300", "click 75 340", "expect frame Workshop",
    "click 175 210", "click 325 212",
};

TEST(InventoryE2e, PickUpCombineSaveQuitLoadAndUseTheItem) {
    DemoCopy demo;
    const QStringList script = kToTheWorkshop + QStringList{
        "expect inventory [\"magnet\",\"string\"]",
        "expect disappeared [[\"Workshop\",2],[\"Workshop\",3]]",
        // The string dropped on the magnet: both go, the new item comes and
        // the combination's script marks the tool as made.
        "drag 2 item 1",
        "expect inventory [\"magnet on string\"]",
        "expect vars.ToolMade 1",
        "key S ctrl",
        "type workshop",
        "press Command2",
        "wait 300",
        "answer yes",
        "key Q ctrl",
        "wait 500",
        "expect welcome_visible true",
        "welcome load",
        "select workshop",
        "press Command2",
        "wait 4000",
        "expect game_visible true",
        "expect frame Workshop",
        "expect inventory [\"magnet on string\"]",
        "expect vars.ToolMade 1",
        "expect vars.KeyFound 0",
        "expect disappeared [[\"Workshop\",2],[\"Workshop\",3]]",
        // The restored item still works: dropped on the grate it is used up.
        "drag 1 550 340",
        "expect vars.KeyFound 1",
        "expect inventory []",
        "expect message.text \"Вы выудили ключ! You fished out a key!\"",
    };
    const PlayerRun run = RunPlayer(demo.Path(), script);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFile::exists(demo.dir.filePath("workshop.sav")));
    // Only the question before leaving the game.
    const QJsonArray boxes = run.dump["boxes"].toArray();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].toObject()["icon"].toString(), "question");
}

TEST(InventoryE2e, ItemsCombineInEitherOrderAndNotWithThemselves) {
    DemoCopy demo;
    const PlayerRun run = RunPlayer(demo.Path(), kToTheWorkshop + QStringList{
        "drag 1 item 1", "expect inventory [\"magnet\",\"string\"]",
        "drag 1 item 2", "expect inventory [\"magnet on string\"]", "expect vars.ToolMade 1",
        // Dropped on a hotspot that has no use for it, or on nothing: no change.
        "drag 1 325 212", "drag 1 600 20", "expect inventory [\"magnet on string\"]",
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

TEST(InventoryE2e, AnItemWhoseIconIsMissingIsReportedAndStillUsable) {
    DemoCopy demo;
    ASSERT_TRUE(QFile::remove(demo.dir.filePath("Areas/item_magnet.bmp")));
    const PlayerRun run = RunPlayer(demo.Path(), kToTheWorkshop + QStringList{
        "expect inventory [\"magnet\",\"string\"]", "drag 2 item 1", "expect inventory [\"magnet on string\"]",
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonArray boxes = run.dump["boxes"].toArray();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().toObject()["text"].toString().endsWith(
        " Unable to pick up the item named 'magnet'. The item may be unavailable, or the icon 'item_magnet.bmp' "
        "associated to the item may be corrupt."))
        << boxes.last().toObject()["text"].toString().toStdString();
    EXPECT_EQ(boxes.last().toObject()["icon"].toString(), "critical");
}

TEST(InventoryE2e, TheStripPopsUpOnPickUpAndFollowsThePointer) {
    DemoCopy demo;
    const PlayerRun run = RunPlayer(demo.Path(), {
        "welcome start", "wait 300", "click 75 340",
        // Nothing held: the button is hidden and the strip closed.
        "expect inventory_strip.button_visible false", "expect inventory_strip.open false",
        "expect inventory_strip.top -52", "expect inventory_strip.height 52",
        "click 175 210", "expect inventory_strip.open true", "expect inventory_strip.button_visible true",
        // Two seconds after the pick-up the strip slides shut by itself.
        "wait 2800", "expect inventory_strip.open false", "expect inventory_strip.top -52",
        // The pointer on the button opens it, anywhere on the frame closes it.
        "move 20 10", "expect inventory_strip.open true",
        "move 300 300", "expect inventory_strip.open false",
        "screenshot " + demo.dir.filePath("closed.png"),
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

// The demo's welcome screen wears its scheme: picture buttons on a tiled
// background, and its Start button still starts the game.
TEST(InventoryE2e, TheDemosWelcomeSchemeShowsPictureButtons) {
    DemoCopy demo;
    const PlayerRun run = RunPlayer(demo.Path(), {
        "expect welcome.buttons.0.picture true", "expect welcome.buttons.1.picture true",
        "expect welcome.buttons.2.picture true", "expect welcome.background_tiled true",
        "expect welcome.title_visible true", "welcome start", "wait 300", "expect frame Hall",
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

TEST(InventoryE2e, DraggingASlotThatHoldsNothingFailsTheLine) {
    DemoCopy demo;
    const PlayerRun run = RunPlayer(demo.Path(), {"welcome start", "wait 300", "drag 1 100 100", "drag x y"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("line 3: drag 1 100 100: no item in inventory slot 1")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("line 4: drag x y: usage: drag SLOT X Y")) << run.errors.toStdString();
}

} // namespace
} // namespace storyloom
