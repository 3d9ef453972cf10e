// The demo game played through the way its walkthrough describes, on the
// real player: every frame, every hotspot.
#include "player_run.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

// absolutePath folds the "/.." into a full path, so the player is handed the demo game folder
// wherever the test runs from.
QString DemoFolder() { return QDir(QStringLiteral(STORYLOOM_TESTS_DIR "/../games/demo")).absolutePath(); }

TEST(DemoWalkthroughE2e, EveryFrameAndHotspot) {
    // Each "answer" is queued before the step that opens a box, so "answer ok" is taken by the box
    // that the click at 195 200 opens in the Library. Clicking at 315 245 sets LampOn to 1, which
    // shows hotspot 2 and hides hotspot 3; the later "expect" lines depend on that order. The
    // Garden frame returns to the Hall by itself within the 5 s wait, and the history records that
    // return.
    const QStringList script{
        "welcome start",
        "wait 300",
        "expect frame Hall",
        "expect vars.LampOn 0",
        "expect hotspots.2.visible false",
        "expect hotspots.3.visible true",
        "click 140 175",
        "expect message.visible true",
        "expect message.text \"За окном ночь. It is night outside.\"",
        "click 315 245",
        "expect vars.LampOn 1",
        "expect hotspots.2.visible true",
        "expect hotspots.3.visible false",
        "click 310 85",
        "expect message.text \"Свет горит. The lamp is on.\"",
        "click 490 260",
        "expect frame Library",
        "answer ok",
        "click 195 200",
        "expect frame Library",
        "click 510 245",
        "expect frame Garden",
        "wait 5000",
        "expect frame Hall",
        "expect hotspots.2.visible true",
        "click 490 260",
        "click 485 391",
        "expect vars.BookRead 1",
        "expect hotspots.3.visible false",
        "expect disappeared [[\"Library\",4]]",
        "expect message.text \"Вы прочли книгу. You read the book.\"",
        "click 375 330",
        "expect frame Hall",
        "expect history [\"Hall\",\"Library\",\"Garden\",\"Hall\"]",
        "click 592 27",
        "wait 400",
        "expect game_visible false",
        "expect welcome_visible true",
    };
    // The run's exit code, its error text and the state dumped at exit are all read below.
    const PlayerRun run = RunPlayer(DemoFolder(), script);
    // The error text is streamed on failure, so a broken step shows what the player reported.
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonArray boxes = run.dump["boxes"].toArray();
    // ASSERT stops the test before boxes[0] is read if the walkthrough opened no box or more than
    // one. The single box is the bookshelf message answered by "answer ok".
    ASSERT_EQ(boxes.size(), 1) << run.errors.toStdString();
    EXPECT_EQ(boxes[0].toObject()["title"].toString(), "Storyloom Demo");
    EXPECT_EQ(boxes[0].toObject()["text"].toString(), QString::fromUtf8("Книги на полках. Books line the shelves."));
    EXPECT_EQ(boxes[0].toObject()["icon"].toString(), "information");
}

// "answer yes" is queued before Ctrl+Q, so the exit question is answered yes and the welcome
// screen returns within the 400 ms wait.
TEST(DemoWalkthroughE2e, TheExitQuestionEndsTheGameAndTheWelcomeScreenComesBack) {
    const PlayerRun run = RunPlayer(DemoFolder(), {"welcome start", "wait 300", "answer yes", "key Q ctrl", "wait 400",
                                                   "expect game_visible false", "expect welcome_visible true"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

// The keys F9 to F12, pressed in turn, bring up the Debug menu. The first mnuExit is answered no
// and the game stays visible; the second is answered yes and ends it. Those two exit questions are
// the two boxes counted.
TEST(DemoWalkthroughE2e, TheMenusGoToAFrameAndEndTheGame) {
    const PlayerRun run =
        RunPlayer(DemoFolder(), {"welcome start", "wait 300", "expect menus.mnuExit true", "key F9", "key F10", "key F11", "key F12",
                                 "expect menus.mnuDebug true", "menu mnuFrameName(3)",
                                 "expect frame Library", "answer no", "menu mnuExit", "expect game_visible true",
                                 "answer yes", "menu mnuExit", "wait 400", "expect welcome_visible true"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.dump["boxes"].toArray().size(), 2);
}

// The sounds list is indexed from 0, so sounds.0 is channel 1 and sounds.5 is channel 6. The click
// at 600 20 ends the reel, which leaves the video status empty.
TEST(DemoWalkthroughE2e, TheMusicRoomPlaysMusicSoundsAVideoAndAnAnimation) {
    const PlayerRun run = RunPlayer(
        DemoFolder(),
        {"welcome start", "wait 300", "click 520 398", "wait 500", "expect frame \"Music room\"",
         // The waltz plays on channel 1; the metronome swings.
         "expect sounds.0.playing true", "expect sounds.0.loops true", "expect sounds.0.volume -1200",
         // The bell rings once on channel 6.
         "click 275 300", "wait 200", "expect sounds.5.playing true", "expect sounds.5.loops false",
         // The gramophone cross-fades to the nocturne on the next free player.
         "click 115 275", "wait 3500", "expect sounds.1.playing true", "expect sounds.1.volume -800",
         "expect sounds.0.playing false", "wait 1000",
         // The projector's reel plays in the cut-scene area until a click.
         "click 375 305", "wait 600", "expect video.status playing", "click 600 20", "wait 300",
         "expect video.status \"\"",
         "click 550 250", "expect message.text \"Тик-так. Tick-tock.\"", "wait 2500",
         // Back in the hall the music fades out.
         "click 65 400", "wait 2500", "expect frame Hall", "expect sounds.1.playing false"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // No step in the music room opens a box, so none may appear.
    EXPECT_EQ(run.dump["boxes"].toArray().size(), 0);
}

} // namespace
} // namespace storyloom
