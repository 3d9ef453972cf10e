// Timed events, object timers and the controls scripts create, on the real
// player: the demo's clock tower, and a tiny project that uses them all.
#include "player_run.h"
#include "support/fixture_project.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

// The demo game's own folder, run in place rather than copied.
QString DemoFolder() { return QDir(QStringLiteral(STORYLOOM_TESTS_DIR "/../games/demo")).absolutePath(); }

TEST(ScriptTimersE2e, TheTowerClockStrikesOnceAfterOneAndAHalfSeconds) {
    // The Tower's timed event waits 1500 ms, so the 2000 ms wait lets it strike with 500 ms to
    // spare. Because it does not repeat, that one strike leaves it inactive and disabled.
    const PlayerRun run = RunPlayer(DemoFolder(), {
        "welcome start",
        "wait 300",
        "click 490 260",
        "click 35 205",
        "expect frame Tower",
        "expect timed_events.0.enabled true",
        "expect timed_events.0.interval 1500",
        "expect timed_events.0.repeat false",
        "expect vars.ClockStruck 0",
        "expect message.visible false",
        "wait 2000",
        "expect vars.ClockStruck 1",
        "expect message.visible true",
        "expect message.text \"Бом! The clock strikes.\"",
        "expect timed_events.0.active false",
        "expect timed_events.0.enabled false",
        // Leaving the frame removes its events.
        "click 85 403",
        "expect frame Library",
        "expect timed_events []",
    });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Besides the failed expectations on standard error, no message box may have come up during
    // the run.
    EXPECT_EQ(run.dump["boxes"].toArray().size(), 0) << run.errors.toStdString();
}

TEST(ScriptTimersE2e, AFailingEventStopsAfterOneReportWhileAnObjectTimerTicksAndAShapeShows) {
    FixtureProject p;
    ProjectInformation info = FixtureProject::DemoInformation();
    info.GameWidth = 64;
    info.GameHeight = 48;
    info.RunInWindow = true;
    info.SkipWelcomeScreen = true;
    p.WriteGeneral(info);
    // Ticks counts the object timer's ticks, and Fails counts the runs of the failing event.
    p.Write("Config/Variables", {"Variables", "AllowControlsReferences", "Ticks", "Fails"});
    // Three lines come before the procedures. TimerObject1 turns its own timer off on the third
    // tick, so Ticks stops at 3 instead of growing through the whole second.
    p.WriteLines("Config/Procedures", {"h1", "h2", "h3", "Sub TimerObject1",
                                       "  Ticks.Value = Ticks.Value + 1",
                                       "  If Ticks.Value >= 3 Then TimerObject(1).Enabled = False", "End Sub"});
    // Move's 300 x 300 covers 20 x 20 pixels at 15 units a pixel (as 150 gives 10 pixels for
    // hotspots), so pixel (5, 5) lies on the shape and (40, 40) on the frame. Colour 255 comes out
    // red and the frame's 16711680 blue, as the screenshot checks.
    const QString script =
        "Action.CreateObject TimerObject(1) : TimerObject(1).Interval = 50 : "
        "CreateTimedEvent 0.05, |Fails.Value = Fails.Value + 1 : x = 1 / 0|, True : "
        "Action.CreateObject Shape(1) : Shape(1).Move 0, 0, 300, 300 : Shape(1).FillStyle = 0 : "
        "Shape(1).FillColor = 255 : Shape(1).Visible = True";
    // A blue frame with its start-up script (groups of the frame file up to the script).
    p.Write("Frames/Start.fme", {0, "16711680", false, false, "", false, 0, "", "", 0, false, false, "", 0, 0, 0,
                                 false, false, 0, 0, 0, 0, true, 0, 0, 0, true, script});
    const QString shot = p.FilePath("start.png");
    // The repeating 0.05 s event divides by zero on its first run and then stays inactive, so
    // Fails is 1 after a whole second of 50 ms intervals.
    const PlayerRun run = RunPlayer(p.Path(), {"wait 1000", "expect vars.Ticks 3", "expect vars.Fails 1",
                                               "expect timed_events.0.active false",
                                               "expect timer_objects.1.enabled false", "screenshot " + shot});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonArray boxes = run.dump["boxes"].toArray();
    // Exactly one critical box: the division error is reported once, not once per interval.
    ASSERT_EQ(boxes.size(), 1) << run.errors.toStdString();
    EXPECT_EQ(boxes[0].toObject()["icon"].toString(), "critical");
    EXPECT_TRUE(boxes[0].toObject()["text"].toString().endsWith("Division by zero"));
    const QImage picture(shot);
    ASSERT_EQ(picture.size(), QSize(64, 48));
    EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 0, 0)) << "the shape the script made";
    EXPECT_EQ(picture.pixel(40, 40), qRgb(0, 0, 255));
}

} // namespace
} // namespace storyloom
