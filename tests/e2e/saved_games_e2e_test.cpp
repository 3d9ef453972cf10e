// Saved games on the real player: the welcome screen's Load lists the
// project's saved games, loads the one picked and resumes in its frame.
#include "player_run.h"
#include "support/fixture_project.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

// A project with the frames Start and Cave, the variable Door, and two saved
// games: "Older" in Start and "Cave game" in Cave with the door open.
FixtureProject SavesProject() {
    FixtureProject project;
    project.WriteGeneral();
    for (const char* frame : {"Frames/Start.fme", "Frames/Cave.fme"})
        project.Write(frame, {0, "0", false, false, "", false, 0, "", "", 0});
    project.Write("Config/Variables", {"header", "Door"});
    project.Write("Older.sav", {"Start", 1, "Door", 0, 0, 0, 1, "Start"});
    project.Write("Cave game.sav", {"Cave", 1, "Door", 1, 0, 0, 2, "Start", "Cave"});
    return project;
}

TEST(SavedGamesE2e, TheWelcomeScreensLoadResumesTheGamePicked) {
    const FixtureProject project = SavesProject();
    // The list is made after both files were written: "Cave game" may be
    // first or last in time, so the expectation only names the two.
    const PlayerRun run = RunPlayer(project.Path(), {"welcome load", "select Cave game", "press Command2", "wait 4000",
                                                     "expect welcome_visible false", "expect game_visible true", "expect frame Cave",
                                                     "expect vars.Door 1", "expect history [\"Start\",\"Cave\"]"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QStringList listed;
    for (const QJsonValue& name : run.dump["saves"].toArray()) listed << name.toString();
    listed.sort();
    EXPECT_EQ(listed, QStringList({"Cave game", "Older"}));
}

TEST(SavedGamesE2e, CancelLeavesThePlayerOnTheWelcomeScreen) {
    const FixtureProject project = SavesProject();
    const PlayerRun run =
        RunPlayer(project.Path(), {"welcome load", "press Command1", "wait 100", "expect welcome_visible true"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.dump["boxes"].toArray().isEmpty());
}

TEST(SavedGamesE2e, ScriptEndingWhileTheLoadWindowWaitsFailsInsteadOfHanging) {
    const FixtureProject project = SavesProject();
    const PlayerRun run = RunPlayer(project.Path(), {"welcome load"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("the commands ran out while a window waits for the player")) << run.errors.toStdString();
}

} // namespace
} // namespace storyloom
