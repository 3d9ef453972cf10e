// The welcome screen on the real player: what it shows for a project with a
// scheme, and its three buttons.
#include "player_run.h"
#include "support/fixture_project.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

// A project whose scheme "Night" has picture buttons for Start and Exit, a
// text button for Load, a background tile, four colours, the title shown
// and the wide dark logo.
FixtureProject SchemeProject(ProjectInformation info = FixtureProject::DemoInformation()) {
    FixtureProject project;
    info.GameTitle = "The Lost Key";
    info.GameVersion = "1.2";
    info.AuthorName = "Ann Weaver";
    info.AuthorEmail = "ann@example.org";
    info.WelcomeScheme = "Night";
    project.WriteGeneral(info);
    // Both picture buttons are 120 by 24 pixels; the tile is 16 by 16.
    project.WritePicture("Schemes/Night/start.bmp", {120, 24}, Qt::darkBlue);
    project.WritePicture("Schemes/Night/exit.bmp", {120, 24}, Qt::darkRed);
    project.WritePicture("Schemes/Night/tile.bmp", {16, 16}, Qt::black);
    // The middle button picture is "[none]", matching the text button at index 1 that the first
    // test checks.
    project.Write("Schemes/Night/Scheme.txt", {"Night", "", 0, 4, "start.bmp", "[none]", "exit.bmp", "tile.bmp", 4,
                                               0x202020, 0xFFFFFF, 0xC0C0C0, 0x00FFFF, 0, 0, 0, 0, 0, 1, true});
    return project;
}

TEST(WelcomeE2e, ShowsTheProjectThroughItsScheme) {
    const FixtureProject project = SchemeProject();
    // The player runs the script and checks each expect line itself; a failed expectation shows up
    // in the exit code and `errors`.
    const PlayerRun run = RunPlayer(project.Path(), {"expect welcome_visible true",
                                                     "expect welcome.labels.txtAdventureName \"The Lost Key\"",
                                                     "expect welcome.buttons.1.caption \"  Загр...\""});
    // Printing `errors` on failure shows which expectation the player rejected.
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonObject welcome = run.dump["welcome"].toObject();
    const QJsonObject labels = welcome["labels"].toObject();
    EXPECT_EQ(labels["txtVersion"].toString(), "1.2");
    EXPECT_EQ(labels["lblAuthor"].toString(), "Created By:");
    EXPECT_EQ(labels["txtAuthor"].toString(), "Ann Weaver");
    EXPECT_EQ(labels["lblEmail"].toString(), "E-mail:");
    EXPECT_EQ(labels["txtEmail"].toString(), "ann@example.org");
    // Homepage and resolution are left out of the dumped labels.
    EXPECT_FALSE(labels.contains("txtHomepage"));
    EXPECT_FALSE(labels.contains("lblResolution"));

    const QJsonArray buttons = welcome["buttons"].toArray();
    // ASSERT stops the test here, so the indexing below never runs on a short array.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_TRUE(buttons[0].toObject()["picture"].toBool());
    EXPECT_FALSE(buttons[1].toObject()["picture"].toBool());
    EXPECT_EQ(buttons[1].toObject()["top"].toInt(), 1560);
    EXPECT_TRUE(buttons[2].toObject()["picture"].toBool());

    // The expected height is written as a sum: 3000 + 765 + 150 = 3915.
    EXPECT_EQ(welcome["height"].toInt(), 3000 + 3 * 255 + 150);
    EXPECT_EQ(welcome["logo"].toInt(), 3);
    EXPECT_TRUE(welcome["logo_visible"].toBool());
    EXPECT_TRUE(welcome["title_visible"].toBool());
    EXPECT_TRUE(welcome["background_tiled"].toBool());
    // The screen raises no message box.
    EXPECT_TRUE(run.dump["boxes"].toArray().isEmpty());
}

TEST(WelcomeE2e, ExitEndsTheProgramAtOnce) {
    const FixtureProject project = SchemeProject();
    // The expectation after the exit would fail if it were ever reached.
    const PlayerRun run = RunPlayer(project.Path(), {"welcome exit", "expect welcome_visible true"});
    // Exit code 0 shows that the expectation after "welcome exit" was never evaluated.
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("autoplay")) << run.errors.toStdString();
    // The default of true makes a dump without `welcome_visible` fail this check.
    EXPECT_FALSE(run.dump["welcome_visible"].toBool(true));
}

TEST(WelcomeE2e, StartHidesTheWelcomeScreen) {
    const FixtureProject project = SchemeProject();
    const PlayerRun run = RunPlayer(project.Path(), {"welcome start", "expect welcome_visible false"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

TEST(WelcomeE2e, AProjectThatSkipsTheWelcomeScreenNeverShowsIt) {
    ProjectInformation info = FixtureProject::DemoInformation();
    info.SkipWelcomeScreen = true;
    const FixtureProject project = SchemeProject(info);
    // "expect welcome {}" requires the dumped welcome object to be empty.
    const PlayerRun run = RunPlayer(project.Path(), {"expect welcome_visible false", "expect welcome {}"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

TEST(WelcomeE2e, TheCommandNamesOneOfTheThreeButtons) {
    const FixtureProject project = SchemeProject();
    const PlayerRun run = RunPlayer(project.Path(), {"welcome jump", "welcome", "expect welcome_visible true"});
    // Bad commands make the run fail with exit code 1.
    EXPECT_EQ(run.exitCode, 1);
    // One usage message for "jump" and one for the bare "welcome".
    EXPECT_EQ(run.errors.count("usage: welcome start|load|exit"), 2) << run.errors.toStdString();
    // No error mentions welcome_visible, so the check after the rejected commands raised no
    // failure.
    EXPECT_FALSE(run.errors.contains("welcome_visible")) << run.errors.toStdString();
}

} // namespace
} // namespace storyloom
