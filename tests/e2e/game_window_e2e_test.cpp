// The real player on tiny projects, driven by autoplay scripts.
#include "support/fixture_project.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

// exitCode stays -1 and dump stays empty when the player does not finish in time.
struct PlayResult {
    int exitCode = -1;
    QJsonObject dump;
    QString errors;
};

// Plays `project` with the autoplay `script` and reads the exit dump.
PlayResult Play(FixtureProject& project, const QStringList& script) {
    // The script is joined one command per line and written as UTF-8, so Cyrillic expectations
    // such as Привет reach the player intact.
    project.WriteBytes("play.txt", script.join('\n').toUtf8());
    const QString dumpPath = project.FilePath("dump.json");
    QProcess player;
    // The player gets the project folder, the script to autoplay and the path where it writes its
    // state as JSON when it exits.
    player.start(STORYLOOM_BINARY, {project.Path(), "--autoplay", project.FilePath("play.txt"), "--dump-at-exit", dumpPath});
    PlayResult run;
    // After 30 s the process is killed and waited for, so QProcess does not outlive a running
    // player. The default result is then returned.
    if (!player.waitForFinished(30000)) {
        player.kill();
        player.waitForFinished();
        return run;
    }
    run.exitCode = player.exitCode();
    // The player's stderr is decoded with the local 8-bit codec. This is where usage and
    // unknown-key failures appear.
    run.errors = QString::fromLocal8Bit(player.readAllStandardError());
    QFile file(dumpPath);
    // If the dump is missing or unreadable, dump stays an empty object, and lookups on it give
    // empty or null values.
    if (file.open(QIODevice::ReadOnly)) run.dump = QJsonDocument::fromJson(file.readAll()).object();
    return run;
}

// A 64 x 48 game that starts at once: frame Start (a colour, one text box,
// two hotspots, the second one only while Lamp is 1, a timer to Hall after
// 0.3 s) and frame Hall (a stretched picture).
FixtureProject TwoFrames() {
    FixtureProject p;
    ProjectInformation info = FixtureProject::DemoInformation();
    info.GameWidth = 64;
    info.GameHeight = 48;
    info.RunInWindow = true;
    info.SkipWelcomeScreen = true;
    p.WriteGeneral(info);
    p.Write("Config/Variables", {"Variables", "Lamp"});
    p.Write("Frames/Start.fme", {0, "255", false, false, "", true, 0.3, "Hall", "", 0});
    p.Write("FramesData/Start.fm1", {"Text", 1, 0, 0, 0, 0, 0, 0, 0, 0, "Привет", 15, 15, false, false, "", 8,
                                      false, false, 0xFFFFFF, "End"});
    p.Write("FramesData/Start.fm2",
            {"H", 1, 0, 0, 0, 0, 0, 0, 0, 0, 150, 150, 300, 300, 0, false, "", 0, "", 0, 0, 0, "----- SEPARATOR -----",
             "H", 2, 0, 0, 0, 0, 0, 0, 0, 0, 450, 150, 300, 300, 0, false, "", 0, "", 1, 0, 1, "Lamp",
             "----- SEPARATOR -----"});
    p.Write("Frames/Hall.fme", {1, "hall.bmp", false, false, "", false, 0, "", "", 0});
    // The bitmap is only 8 x 6, so the green bottom-right pixel of the 64 x 48 screenshot checked
    // below is there only because Hall stretches its picture.
    p.WritePicture("Frames/hall.bmp", QSize(8, 6), Qt::green);
    return p;
}

// The moves, clicks and F1 key all happen on Start. Its 0.3 s timer then carries the game to Hall
// within the 700 ms wait. Hall has no hotspots, hence "hotspots []".
TEST(GameWindow, PlaysFromFrameToFrameAndEndsOnCtrlQ) {
    FixtureProject p = TwoFrames();
    const QString shot = p.FilePath("hall.png");
    const PlayResult run = Play(p, {"expect frame Start", "expect texts.0.caption Привет", "expect hotspots.0.visible true",
                             "expect hotspots.1.visible false", "expect hotspots.0.x 12", "expect vars {\"Lamp\":0}",
                             "move 20 20", "click 20 20", "rclick 20 20", "key F1", "wait 700", "expect frame Hall",
                             "expect history [\"Start\",\"Hall\"]", "expect hotspots []", "screenshot " + shot,
                             "key q ctrl", "wait 400"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.dump["frame"].toString(), "Hall");
    EXPECT_FALSE(run.dump["game_visible"].toBool()) << "the game ended";
    const QImage picture(shot);
    // The screenshot covers the 64 x 48 game area, not the whole window.
    ASSERT_EQ(picture.size(), QSize(64, 48));
    EXPECT_EQ(picture.pixel(63, 47), qRgb(0, 255, 0));
}

// Each bad line makes the player exit with 1 and print the matching failure text. Even then the
// exit dump is written, and it shows frame Start. "key a alt" is refused with the usage text,
// while ctrl is accepted in the test above.
TEST(GameWindow, BadCommandsFailTheRun) {
    FixtureProject p = TwoFrames();
    const struct {
        const char* line;
        const char* failure;
    } cases[] = {{"click 5", "usage: click X Y"}, {"key Pause", "unknown key Pause"}, {"key a alt", "usage: key"}};
    for (const auto& c : cases) {
        const PlayResult run = Play(p, {c.line});
        EXPECT_EQ(run.exitCode, 1) << c.line;
        EXPECT_TRUE(run.errors.contains(c.failure)) << c.line << ": " << run.errors.toStdString();
        EXPECT_EQ(run.dump["frame"].toString(), "Start") << c.line;
    }
}

// Without Start.fme the player reports the broken link in one box and still exits with 0. The
// history stays empty because no frame was entered.
TEST(GameWindow, MissingStartFrameIsReportedAndThePlayerGoesOn) {
    FixtureProject p = TwoFrames();
    p.Remove("Frames/Start.fme");
    const PlayResult run = Play(p, {"expect game_visible true"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonArray boxes = run.dump["boxes"].toArray();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].toObject()["text"].toString().endsWith(
        " A program link is broken. The frame named \"Start\" was not found. Verify that the 'Initial Frame' exists "
        "and that the 'Go to another frame' option in the Hotspot Properties is linked to an existing frame."));
    EXPECT_EQ(run.dump["history"].toArray().size(), 0);
}

} // namespace
} // namespace storyloom
