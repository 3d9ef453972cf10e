// The demo game's scripted parts on the real player: the study's frame
// script and procedures, its hotspot scripts, and the Debug menu's script
// console and variables window answered the way a tester would.
#include "player_run.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

QString DemoFolder() { return QDir(QStringLiteral(STORYLOOM_TESTS_DIR "/../games/demo")).absolutePath(); }

TEST(DemoScriptsE2e, StudyScriptsAndTheDebugConsole) {
    const QStringList script{
        "welcome start",
        "wait 300",
        "click 490 260",
        "click 380 205",
        // The frame script counts the visit through a project procedure.
        "expect frame Study",
        "expect variants.StudyVisits 1",
        "expect texts.1.caption \"Визитов: 1. Visits: 1\"",
        // The hidden Debug menu.
        "key F9",
        "key F10",
        "key F11",
        "key F12",
        "expect menus.mnuDebug true",
        "answer StudyVisits.Value = StudyVisits.Value + 10",
        "menu mnuExecuteVBScript",
        "expect variants.StudyVisits 11",
        // Nothing typed: the remembered statement is offered and runs again.
        "menu mnuExecuteVBScript",
        "expect variants.StudyVisits 21",
        "answer PlayerName.Value = \"Ann\"",
        "menu mnuExecuteVBScript",
        "expect variants.PlayerName Ann",
        "answer ok",
        "menu mnuViewVariables",
        // The globe's script calls a project procedure with the value set.
        "answer ok",
        "click 495 215",
        "expect frame Study",
        // The door's script asks for the library with a transition.
        "click 75 285",
        "wait 1500",
        "expect frame Library",
        // A frame asked for from the console opens, and its script runs.
        "answer GoToFrame \"Study\", 0, 0",
        "menu mnuExecuteVBScript",
        "expect frame Study",
        "expect variants.StudyVisits 22",
        "expect history [\"Hall\",\"Library\",\"Study\",\"Library\",\"Study\"]",
        "answer ok",
        "menu mnuEditProcedures",
    };
    const PlayerRun run = RunPlayer(DemoFolder(), script);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonArray boxes = run.dump["boxes"].toArray();
    QStringList titles;
    for (const auto& box : boxes) titles << box.toObject()["title"].toString();
    const QString console = "Execute VBScript Code (for advanced users)";
    ASSERT_EQ(titles, QStringList({console, console, console, "Variables Status", "VBScript", console, "Not Available"}))
        << run.errors.toStdString();
    EXPECT_EQ(boxes[1].toObject()["answer"].toString(), "StudyVisits.Value = StudyVisits.Value + 10");
    const QString listing = boxes[3].toObject()["text"].toString();
    EXPECT_TRUE(listing.contains("\r\nLampOn = 0\r\nBookRead = 0\r\n")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("\r\nPlayerName = Ann\r\nStudyVisits = 21\r\n")) << listing.toStdString();
    EXPECT_EQ(boxes[4].toObject()["text"].toString(), "Здравствуй, Ann!");
}

} // namespace
} // namespace storyloom
