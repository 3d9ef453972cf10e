// Start-up and the autoplay runner's own commands, on the real player.
#include "player_run.h"
#include "support/fixture_project.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <ostream>

namespace storyloom {
namespace {

// Only the Config folder exists, so General is missing. The player shows one warning box with the
// absolute path and quits before the script's expectation is checked, which is why the exit code
// is still 0.
TEST(StartupE2e, MissingGeneralIsReportedWithItsFullPathAndEndsTheProgram) {
    FixtureProject project;
    project.MakeFolder("Config");
    const PlayerRun run = RunPlayer(project.Path(), {"expect frame never-reached"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonArray boxes = run.dump["boxes"].toArray();
    ASSERT_EQ(boxes.size(), 1);
    const QString general = QDir(project.Path()).absolutePath() + "/Config/General";
    EXPECT_EQ(boxes[0].toObject()["text"].toString(), "The following file is missing: " + general);
    EXPECT_EQ(boxes[0].toObject()["title"].toString(), "Error");
    EXPECT_EQ(boxes[0].toObject()["icon"].toString(), "warning");
}

TEST(StartupE2e, ProjectInformationIsInTheDump) {
    FixtureProject project;
    ProjectInformation info = FixtureProject::DemoInformation();
    info.GameTitle = QString::fromUtf8("Тайна замка");
    project.WriteGeneral(info);
    // An empty script still gives a dump with the project information. The Cyrillic title checks
    // that non-Latin text comes back unchanged.
    const PlayerRun run = RunPlayer(project.Path(), {});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.dump["project"].toObject()["GameTitle"].toString(), info.GameTitle);
    EXPECT_EQ(run.dump["project"].toObject()["GameWidth"].toInt(), info.GameWidth);
}

// One autoplay script, the exit code the player must end with, and a piece of standard error it
// must contain.
struct ScriptCase {
    const char* name;
    QStringList lines;
    int exitCode;
    const char* errorPart; // what standard error names, "" for nothing
};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class AutoplayScriptE2e : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(AutoplayScriptE2e, ExitCodeAndReport) {
    FixtureProject project;
    project.WriteGeneral();
    const ScriptCase& c = GetParam();
    const PlayerRun run = RunPlayer(project.Path(), c.lines);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
    // QString::contains is true for an empty string, so cases with an empty errorPart check the
    // exit code only.
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.errorPart))) << run.errors.toStdString();
}

// Every case runs on the default General, whose project the passing expectations show to be named
// Demo, 640 wide, starting on Start and not in a window. The last case checks that a failure
// recorded before welcome exit still ends with exit code 1.
INSTANTIATE_TEST_SUITE_P(
    Commands, AutoplayScriptE2e,
    ::testing::Values(
        ScriptCase{"HeldExpectations", {"# a comment", "", "expect project.ProjectName \"Demo\"", "wait 20",
                                        "expect project.RunInWindow false", "expect project.GameWidth 640"},
                   0, ""},
        ScriptCase{"BareWordIsAString", {"expect project.StartFrame Start"}, 0, ""},
        ScriptCase{"FailedExpectationIsListed", {"expect project.ProjectName \"Other\""}, 1,
                   "line 1: expect project.ProjectName \"Other\": project.ProjectName is \"Demo\", expected \"Other\""},
        ScriptCase{"EveryFailureIsListed", {"expect project.GameWidth 1", "expect nothing.here 1"}, 1,
                   "nothing.here is not in the state"},
        ScriptCase{"UnknownCommand", {"jump 1 2"}, 1, "line 1: unknown command: jump"},
        ScriptCase{"BadWait", {"wait soon"}, 1, "usage: wait MS"},
        ScriptCase{"FailuresCountWhenACommandEndsTheProgram", {"expect project.GameWidth 1", "welcome exit"}, 1,
                   "project.GameWidth is 640, expected 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupE2e, DumpCommandWritesTheStateAtThatPoint) {
    FixtureProject project;
    project.WriteGeneral();
    const QString file = project.FilePath("state.json");
    // The dump command writes the state at that point to a file the script names, apart from the
    // file --dump-at-exit writes.
    const PlayerRun run = RunPlayer(project.Path(), {"dump " + file});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile dump(file);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(dump.readAll()).object()["project"].toObject()["ProjectName"].toString(), "Demo");
}

} // namespace
} // namespace storyloom
