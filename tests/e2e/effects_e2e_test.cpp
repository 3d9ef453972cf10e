// Transitions and the rippling water on the real player: the demo's pond and
// pier, and a tiny project whose frame timer starts a long cross-fade.
#include "player_run.h"
#include "support/fixture_project.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

QString DemoFolder() { return QDir(QStringLiteral(STORYLOOM_TESTS_DIR "/../games/demo")).absolutePath(); }

// How many pixels of `rect` differ between two pictures.
int Differences(const QImage& a, const QImage& b, const QRect& rect) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST(EffectsE2e, TheDemoPlaysEveryTransitionAndThePondRipples) {
    QTemporaryDir shots;
    auto shot = [&](const char* name) { return shots.filePath(QString::fromLatin1(name) + ".png"); };
    const QStringList script{
        "welcome start",
        "wait 300",
        "expect frame Hall",
        "screenshot " + shot("hall"),
        // A cross-fade of 1.5 s to the pond: the autoplay goes on inside it.
        "click 215 325",
        "wait 600",
        "expect effects.transition_running true",
        "expect effects.canvas_visible true",
        "screenshot " + shot("fading"),
        "wait 1500",
        "expect frame Pond",
        "expect effects.transition_running false",
        "expect effects.canvas_visible false",
        "expect effects.water.loaded true",
        "expect effects.water.running true",
        "expect effects.water.visible true",
        "expect effects.water.x 90",
        "expect effects.water.y 240",
        "screenshot " + shot("pond1"),
        "wait 250",
        "screenshot " + shot("pond2"),
        // The four slides to the pier, and back each time with a cross-fade.
        "click 195 135",
        "wait 500",
        "expect effects.transition_running true",
        "screenshot " + shot("sliding"),
        "wait 900",
        "expect frame Pier",
        "expect effects.water.visible false",
        "screenshot " + shot("pier"),
        "click 105 360",
        "wait 1400",
        "expect frame Pond",
        "click 315 135",
        "wait 1400",
        "expect frame Pier",
        "click 105 360",
        "wait 1400",
        "click 435 135",
        "wait 1400",
        "expect frame Pier",
        "click 105 360",
        "wait 1400",
        "click 555 135",
        "wait 1400",
        "expect frame Pier",
        "click 105 360",
        "wait 1400",
        "expect frame Pond",
        // Back to the hall with transition 0, a cross-fade too.
        "click 75 135",
        "wait 1600",
        "expect frame Hall",
        "expect effects.water.visible false",
        "expect effects.water.loaded false",
        // Going back from the pier took it off the history each time.
        "expect history [\"Hall\",\"Pond\",\"Hall\"]",
    };
    const PlayerRun run = RunPlayer(DemoFolder(), script);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.dump["boxes"].toArray().isEmpty());

    const QImage hall(shot("hall")), fading(shot("fading")), pond1(shot("pond1")), pond2(shot("pond2")),
        sliding(shot("sliding")), pier(shot("pier"));
    const QRect whole(0, 0, 640, 480), water(90, 240, 460, 190);
    // Halfway through the fade the picture is neither frame: a blend of both.
    EXPECT_GT(Differences(fading, hall, whole), 640 * 480 / 2);
    EXPECT_GT(Differences(fading, pond1, whole), 640 * 480 / 2);
    // The water moves between two screenshots; the sky above it does not.
    EXPECT_GT(Differences(pond1, pond2, water), 1000);
    EXPECT_EQ(Differences(pond1, pond2, QRect(0, 0, 640, 100)), 0);
    // Halfway through the slide one part shows the pier, the rest the pond.
    EXPECT_GT(Differences(sliding, pond1, whole), 640 * 480 / 5);
    EXPECT_GT(Differences(sliding, pier, whole), 640 * 480 / 5);
}

// A 64 x 48 game that starts at once on a red frame whose timer goes to a
// blue frame after 0.3 s with a cross-fade of 10 s.
FixtureProject TimedFade() {
    FixtureProject p;
    ProjectInformation info = FixtureProject::DemoInformation();
    info.ProjectName = "Timed fade";
    info.GameWidth = 64;
    info.GameHeight = 48;
    info.RunInWindow = true;
    info.SkipWelcomeScreen = true;
    info.StartFrame = "Red";
    p.WriteGeneral(info);
    p.Write("Config/Variables", {"Variables"});
    p.Write("Frames/Red.fme", {0, "255", false, false, "", true, 0.3, "Blue", "", 0, false, false, "", 0, 0, 0, false,
                               false, 0, 0, 0, 0, true, true, 10000, 1});
    p.Write("Frames/Blue.fme", {0, "16711680", false, false, "", false, 0, "", "", 0});
    return p;
}

TEST(EffectsE2e, AClickEndsALongFadeStartedByTheFrameTimer) {
    FixtureProject project = TimedFade();
    QTemporaryDir shots;
    const QString fading = shots.filePath("fading.png"), after = shots.filePath("after.png");
    const PlayerRun run = RunPlayer(project.Path(), {"wait 1200", "expect effects.transition_running true",
                                                     "expect frame Blue", "screenshot " + fading, "click 32 24",
                                                     "wait 300", "expect effects.transition_running false",
                                                     "expect effects.canvas_visible false", "screenshot " + after},
                                    8000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QRgb mid = QImage(fading).pixel(32, 24);
    EXPECT_NE(mid, qRgb(255, 0, 0));
    EXPECT_NE(mid, qRgb(0, 0, 255));
    EXPECT_GT(qRed(mid), qBlue(mid)) << "a tenth into the fade the red frame dominates";
    EXPECT_EQ(QImage(after).pixel(32, 24), qRgb(0, 0, 255));
}

TEST(EffectsE2e, SwitchedOffFromTheMenuTheFrameChangesAtOnce) {
    FixtureProject project = TimedFade();
    const PlayerRun run =
        RunPlayer(project.Path(), {"menu mnuDisableTransitions", "expect effects.transitions_disabled true",
                                   "wait 800", "expect frame Blue", "expect effects.transition_running false",
                                   "expect effects.canvas_visible false", "menu mnuDisableEffects",
                                   "expect effects.effects_disabled true"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

} // namespace
} // namespace storyloom
