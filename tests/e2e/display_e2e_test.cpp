// Display modes and games on several discs, played by the real player.
#include "player_run.h"
#include "support/fixture_project.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

QString DemoCdFolder() { return QDir(QStringLiteral(STORYLOOM_TESTS_DIR "/../games/demo-cd")).absolutePath(); }
QString Disc(int number) { return DemoCdFolder() + QStringLiteral("/CD%1").arg(number); }

QJsonArray Ints(std::initializer_list<int> values) {
    QJsonArray array;
    for (int v : values) array.append(v);
    return array;
}

// The request for disc 2 as the built-in texts word it.
const QString kAskForDisc2 = "Please insert the CD#2 in the CD-Rom drive and click OK to continue...";

// The discs stand in letters the machine's own mounts never take first: a
// chosen letter wins over a mount, and the player's first guess is the last
// CD-ROM drive up to V.
TEST(DiscGame, ThePlayerIsAskedForEachDiscAndTheGameGoesOnOnceItIsFound) {
    QTemporaryDir work;
    const QString atRequest = work.filePath("request.json");
    const PlayerRun run = RunPlayer(
        DemoCdFolder(),
        {// Disc 1 is in drive V; nothing stands for U yet.
         "drive V " + Disc(1), "welcome start", "wait 300", "expect frame Shore",
         // Stairs lies on disc 1, found in the drive without a question.
         "click 455 300", "wait 300", "expect frame Stairs", "expect discs.DriveLetter V", "expect boxes []",
         // Lantern lies on disc 2: the request opens and the game waits in it.
         "click 320 190", "wait 300", "expect discs.request \"" + kAskForDisc2 + "\"", "dump " + atRequest,
         // A drive that stands for nothing is refused and the request stays.
         "type Z:\\", "press Command3", "wait 200", "expect discs.request \"" + kAskForDisc2 + "\"",
         // The disc is "inserted" in U; OK finds the frame's picture there.
         "drive U " + Disc(2), "type U:\\", "press Command3", "wait 500", "expect frame Lantern",
         "expect discs.request null", "expect discs.DriveLetter U",
         // Back to a frame of disc 1: asked again, answered with drive V.
         "click 60 430", "wait 300",
         "expect discs.request \"Please insert the CD#1 in the CD-Rom drive and click OK to continue...\"",
         "type V:\\", "press Command3", "wait 500", "expect frame Stairs", "expect discs.DriveLetter V"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonArray boxes = run.dump["boxes"].toArray();
    ASSERT_EQ(boxes.size(), 1) << "only the refused drive was reported";
    EXPECT_EQ(boxes[0]["title"].toString(), "Storyloom CD Demo");
    EXPECT_EQ(boxes[0]["icon"].toString(), "warning");
    EXPECT_EQ(run.dump["history"].toArray(), QJsonArray({"Shore", "Stairs", "Lantern", "Stairs"}));

    // The request listed the drive with its kind and the folder it stands for.
    QFile file(atRequest);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject discs = QJsonDocument::fromJson(file.readAll()).object()["discs"].toObject();
    EXPECT_TRUE(discs["drives"].toArray().contains("V:\\ (CD-Rom Drive) " + Disc(1))) << QJsonDocument(discs).toJson().toStdString();
}

TEST(DiscGame, AWrongDiscIsReportedAndCancelStopsTheGame) {
    const PlayerRun run = RunPlayer(
        DemoCdFolder(),
        {"drive U " + Disc(1), "drive V " + Disc(1), "welcome start", "wait 300", "click 455 300", "wait 300",
         "expect frame Stairs", "click 320 190", "wait 300",
         // Disc 1 in drive U: the drive answers but the file is not there.
         "type U:\\", "press Command3", "wait 300", "expect discs.request \"" + kAskForDisc2 + "\"",
         "press Command4", "wait 300", "expect discs.request null"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonArray boxes = run.dump["boxes"].toArray();
    ASSERT_GE(boxes.size(), 1);
    EXPECT_EQ(boxes[0]["title"].toString(), "Storyloom CD Demo") << QJsonDocument(boxes).toJson().toStdString();
    EXPECT_EQ(boxes[0]["text"].toString(),
              "File Not Found:\r\n\r\nU:\\Data\\Storyloom CD Demo\\Frames\\Lantern.005\r\n\r\n"
              "The file may be missing, or you may have inserted the wrong CD.");
    EXPECT_EQ(run.dump["menus"].toObject()["mnuExit"], true) << "a stopped game keeps its menu";
}

// A full-screen 640 x 480 game on a desktop of 1280 x 1024 whose first frame
// switches to 800 x 600 and reports the mode it got.
FixtureProject SwitchingGame() {
    FixtureProject p;
    ProjectInformation info = FixtureProject::DemoInformation();
    info.RunInWindow = false;
    info.SkipWelcomeScreen = true;
    p.WriteGeneral(info);
    p.Write("Config/Variables", {"Variables", "Lamp"});
    p.Write("Frames/Start.fme",
            {0, "255", false, false, "", false, 0, "", "", 0,  // picture, sound, timer, video
             false, false, "",                                 // sounds on entry
             0, 0, 0, false, false, 0, 0, 0, 0,                // video placement
             true, false, 0, 0, true,                          // loops, timer transition
             "ChangeDisplayResolution 2 : MsgBox GetDisplayResolutionX & |x| & GetDisplayResolutionY"});
    return p;
}

const QString kDesktop1280x1024 =
    R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

TEST(DisplayModes, AGameSwitchedTo800x600SeesThatModeAndTheDesktopComesBackAtTheEnd) {
    FixtureProject p = SwitchingGame();
    p.WriteText("screens.json", kDesktop1280x1024);
    const PlayerRun run = RunPlayer(
        p.Path(),
        {"wait 1500", "expect frame Start", "expect display.desktop [1280,1024]", "expect display.screen [800,600]",
         "expect display.virtual [800,600]",
         // The 640 x 480 picture in the middle of 800 x 600, enlarged by 1.6.
         "expect display.picture [128,128,1024,768]", "answer yes", "key q ctrl", "wait 500"},
        60000, {"QT_QPA_PLATFORM=offscreen:configfile=" + p.FilePath("screens.json")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonArray boxes = run.dump["boxes"].toArray();
    ASSERT_GE(boxes.size(), 1);
    EXPECT_EQ(boxes[0]["text"].toString(), "800x600") << QJsonDocument(boxes).toJson().toStdString();
    EXPECT_EQ(boxes.size(), 2) << "the exit question follows, nothing else";
    EXPECT_EQ(run.dump["display"]["screen"].toArray(), Ints({1280, 1024}));
    EXPECT_TRUE(run.dump["display"]["virtual"].isNull());
}

TEST(DisplayModes, TheWelcomeScreensOfferSwitchesForTheGameAndTheWelcomeScreenGetsTheDesktopBack) {
    FixtureProject p;
    ProjectInformation info = FixtureProject::DemoInformation();
    info.RunInWindow = false;
    info.OfferResolutionChange = 1;
    info.DisplayResolution = 1;
    p.WriteGeneral(info);
    p.Write("Config/Variables", {"Variables", "Lamp"});
    p.Write("Frames/Start.fme", {0, "255", false, false, "", false, 0, "", "", 0});
    p.WriteText("screens.json", kDesktop1280x1024);
    const PlayerRun run = RunPlayer(
        p.Path(),
        {"expect welcome.resolution_offered true", "expect welcome.resolution_ticked true", "welcome start",
         "wait 1500", "expect game_visible true", "expect display.screen [800,600]",
         "expect display.picture [128,128,1024,768]", "answer yes", "key q ctrl", "wait 500",
         "expect welcome_visible true", "expect display.screen [1280,1024]", "expect display.virtual null"},
        60000, {"QT_QPA_PLATFORM=offscreen:configfile=" + p.FilePath("screens.json")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

// A script may choose the mode that loading a saved game switches to, when
// the project has no welcome screen to offer one.
TEST(DisplayModes, LoadingASavedGameSwitchesToTheModeAScriptChose) {
    FixtureProject p;
    ProjectInformation info = FixtureProject::DemoInformation();
    info.RunInWindow = false;
    info.SkipWelcomeScreen = true;
    p.WriteGeneral(info);
    p.Write("Config/Variables", {"Variables", "Lamp"});
    p.Write("Frames/Start.fme", {0, "255", false, false, "", false, 0, "", "", 0, false, false, "", 0, 0, 0, false,
                                 false, 0, 0, 0, 0, true, false, 0, 0, true, "ChangeDisplayResolutionOnLoadGame 1"});
    p.Write("Mine.sav", {"Start", 1, "Lamp", 0, 0, 0, 1, "Start"});
    p.WriteText("screens.json", kDesktop1280x1024);
    const PlayerRun run = RunPlayer(
        p.Path(),
        {"wait 300", "expect display.screen [1280,1024]", "key l ctrl", "select Mine", "press Command2", "wait 3000",
         "expect frame Start", "expect display.screen [640,480]", "expect display.picture [0,32,1280,960]"},
        60000, {"QT_QPA_PLATFORM=offscreen:configfile=" + p.FilePath("screens.json")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

// A desktop whose fonts are enlarged (120 dots per inch, 125 %) counts as
// large fonts: the player asks before anything else, with No as the default
// answer, and No ends it there. (The question comes before an autoplay
// script starts, so it takes its default.)
TEST(DisplayModes, LargeFontsAreAskedAboutAtStartUp) {
    const struct {
        const char* answer; // "" for none: the box's default
        bool plays;
    } cases[] = {{"", false}, {"no", false}, {"yes", true}};
    for (const auto& c : cases) {
        FixtureProject p = SwitchingGame();
        p.WriteText("screens.json", QString(kDesktop1280x1024).replace("\"logicalDpi\": 96", "\"logicalDpi\": 120"));
        QStringList lines{"wait 1500"};
        if (*c.answer) lines.prepend(QStringLiteral("answer ") + c.answer);
        const PlayerRun run =
            RunPlayer(p.Path(), lines, 60000, {"QT_QPA_PLATFORM=offscreen:configfile=" + p.FilePath("screens.json")});
        EXPECT_EQ(run.exitCode, 0) << c.answer << run.errors.toStdString();
        const QJsonArray boxes = run.dump["boxes"].toArray();
        ASSERT_GE(boxes.size(), 1) << c.answer;
        EXPECT_EQ(boxes[0]["title"].toString(), "!!!");
        EXPECT_EQ(boxes[0]["icon"].toString(), "warning");
        EXPECT_EQ(boxes[0]["answer"].toString(), *c.answer ? c.answer : "no");
        EXPECT_TRUE(boxes[0]["text"].toString().startsWith("Warning! Your system is set to use large fonts."));
        EXPECT_EQ(run.dump["welcome_visible"].toBool() || !run.dump["frame"].isNull(), c.plays) << c.answer;
    }
}

} // namespace
} // namespace storyloom
