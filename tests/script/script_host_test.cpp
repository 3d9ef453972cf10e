/*
 * Tests ScriptHost. It runs VBScript for a game window with the project procedures loaded first,
 * and exposes the game's variables, Action and, when allowed, the window object as host objects. A
 * failed run shows an error box and returns true. The tests cover the stopped game, resetting the
 * click position, script globals that do not survive a run, the order of member lookup, the
 * controls-references mode and how variable names decide it, and the timeout read from
 * Config/More. They also cover indexable hotspots and texts, and how ApplyScriptOutcome turns
 * requests into a frame change, a transition or unloading.
 */
#include "core/click_handling.h"
#include "core/game_fixture.h"
#include "core/game_flags.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/timer_control.h"
#include "project/interface_texts.h"
#include "script/script_host.h"
#include "script/vbscript_action_module.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// A game window with its script host, and the project procedures given.
struct ScriptFixture : GameFixture {
    // Procedures are written after three leading lines and loaded at once. With none given, no
    // procedures file is written.
    explicit ScriptFixture(const QStringList& procedures = {}) : host(ScriptHost::Of(*game)) {
        if (!procedures.isEmpty()) {
            project.WriteLines("Config/Procedures", QStringList{"h1", "h2", "h3"} + procedures);
            host.LoadProcedures();
        }
    }
    qint16 Variable(const QString& name) const { return game->variables.GetVariableValue(name); }
    VBScriptActionModule& action() const { return host.VBScriptAction(); }
    ScriptHost& host;
};

// Texts 30 and 31 joined by a space, the fixed lead-in, then the engine's own description.
QString ErrorBoxText(const QString& description) {
    return UiTexts(30) + " " + UiTexts(31) +
           "\r\n\r\nError executing script. The Scripting Engine returned the following error message:\r\n\r\n" +
           description;
}

TEST(ScriptHost, RunsTheScriptWithTheProjectProcedures) {
    // The procedures' own statements run first, before any host object exists.
    ScriptFixture g({"Dim step", "step = 3", "Sub OpenDoor(n)", "  Door.Value = n + step", "End Sub"});
    g.game->variables.Variables.Add("Door", 0);
    EXPECT_FALSE(g.host.ExecuteVBScript("OpenDoor 4", true));
    EXPECT_EQ(g.Variable("Door"), 7);
    EXPECT_EQ(g.Messages(), QStringList());
}

TEST(ScriptHost, ShowsTheErrorBoxAndKeepsWhatRanBefore) {
    ScriptFixture g;
    g.game->variables.Variables.Add("Door", 0);
    // 1 / 0 fails on the second line, so Door keeps the 2 set before it and the third line never
    // runs.
    EXPECT_TRUE(g.host.ExecuteVBScript("Door.Value = 2\r\nx = 1 / 0\r\nDoor.Value = 3", true));
    ASSERT_EQ(g.state.dialogs.shown().size(), 1u);
    const MessageRequest& box = g.state.dialogs.shown()[0].request;
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // The box title is interface text 29.
    EXPECT_EQ(box.title, UiTexts(29));
    EXPECT_EQ(box.text, ErrorBoxText("Division by zero"));
    EXPECT_EQ(g.Variable("Door"), 2);
}

TEST(ScriptHost, ASyntaxErrorInTheProceduresFailsEveryRunEvenAnEmptyOne) {
    ScriptFixture broken({"Sub Broken(", "End Sub"});
    // The broken procedures fail even an empty script, and each run shows exactly one box.
    EXPECT_TRUE(broken.host.ExecuteVBScript("", true));
    EXPECT_EQ(broken.Messages().size(), 1);
    EXPECT_TRUE(broken.host.ExecuteVBScript("", true));
    EXPECT_EQ(broken.Messages().size(), 1);
}

TEST(ScriptHost, DoesNothingWhileTheGameIsStopped) {
    ScriptFixture g;
    g.game->variables.Variables.Add("Door", 0);
    LastClick() = {5, 6};
    GameFlags().GameStopped = true;
    // The run reports success but runs nothing and shows nothing. The click position is kept even
    // though reset was asked for.
    EXPECT_FALSE(g.host.ExecuteVBScript("Door.Value = 1\r\nx = 1 / 0", true));
    EXPECT_EQ(g.Variable("Door"), 0);
    EXPECT_EQ(g.Messages(), QStringList());
    EXPECT_EQ(LastClick().LastClickX, 5);
    EXPECT_EQ(LastClick().LastClickY, 6);
}

TEST(ScriptHost, ClickPositionIsClearedOnlyWhenAsked) {
    struct Case {
        bool reset;
        qint16 x, y;
    };
    // With reset true the click position is zeroed before the script reads it; with false it stays
    // 5, 6. Both the Action. form and the bare form read it.
    for (const Case& c : {Case{true, 0, 0}, Case{false, 5, 6}}) {
        ScriptFixture g;
        g.game->variables.Variables.Add("X", 0);
        g.game->variables.Variables.Add("Y", 0);
        LastClick() = {5, 6};
        EXPECT_FALSE(g.host.ExecuteVBScript("X.Value = Action.GetClickPositionX\r\nY.Value = GetClickPositionY", c.reset));
        EXPECT_EQ(g.Variable("X"), c.x) << c.reset;
        EXPECT_EQ(g.Variable("Y"), c.y) << c.reset;
    }
}

TEST(ScriptHost, ScriptGlobalsAreGoneNextRunProjectVariablesStay) {
    ScriptFixture g({"Dim counter"});
    g.game->variables.Variables.Add("Door", 0);
    const QString script = "counter = counter + 1\r\nDoor.Value = Door.Value * 10 + counter";
    EXPECT_FALSE(g.host.ExecuteVBScript(script, true));
    EXPECT_FALSE(g.host.ExecuteVBScript(script, true));
    // counter starts Empty on each run, so it is 1 both times: Door goes 0 * 10 + 1 = 1, then 1 *
    // 10 + 1 = 11.
    EXPECT_EQ(g.Variable("Door"), 11);
}

TEST(ScriptHost, HostObjectsComeInOrderWithTheirMembersGlobal) {
    ScriptFixture g;
    g.game->variables.Variables.Add("First", 3);
    g.game->variables.VariablesVariant.Add("Second", vbs::Variant(QString("text")));
    // A bare name goes to the first object that has such a member: the
    // integer variables come before the variant ones, Action comes last.
    EXPECT_FALSE(g.host.ExecuteVBScript("MsgBox Value\r\nMsgBox Second\r\nGoToFrame \"Hall\", 2, 5", true));
    // The bare name Value reaches First's Value, 3, and Second is found among the variant
    // variables.
    EXPECT_EQ(g.Messages(), QStringList({"3", "text"}));
    EXPECT_EQ(g.action().sFrameToLoad, "Hall");
    EXPECT_EQ(g.action().dTransitionDuration, 2);
    EXPECT_EQ(g.action().iTransitionNumber, 5);
}

TEST(ScriptHost, WindowObjectOnlyWhenAllowedAndFromTheNextRunOn) {
    ScriptFixture g;
    g.game->CurrentFrameName = "Hall";
    // With no AllowControlsReferences variable, the mode is decided as not allowed.
    g.host.DecideControlsReferencesMode();
    const QString use = "MsgBox WindowObject.CurrentFrameName";
    // WindowObject is unknown, so the run fails with one box.
    EXPECT_TRUE(g.host.ExecuteVBScript(use, true));
    EXPECT_EQ(g.Messages().size(), 1);
    // Allowing takes effect from the next run, so this same run still fails.
    EXPECT_TRUE(g.host.ExecuteVBScript("Action.AllowControlsReferencesNextTime\r\n" + use, true));
    EXPECT_EQ(g.Messages().size(), 1);
    // Now the window object works, including setting a control's property through it.
    EXPECT_FALSE(g.host.ExecuteVBScript(use + "\r\nWindowObject.Timer1.Enabled = False", true));
    EXPECT_EQ(g.Messages(), QStringList({"Hall"}));
    EXPECT_FALSE(g.game->Timer1->Enabled());
    // Turning it off also applies from the next run, which fails again.
    EXPECT_FALSE(g.host.ExecuteVBScript("DoNotAllowControlsReferencesNextTime", true));
    EXPECT_TRUE(g.host.ExecuteVBScript(use, true));
}

TEST(ScriptHost, ControlsReferencesModeIsDecidedByTheVariablesNames) {
    struct Case {
        QString integerName, variantName;
        qint16 mode;
    };
    // The name is matched whole and without regard to case, in either list.
    // "AllowControlsReference" lacks the final s and does not match.
    const Case cases[] = {
        {"Door", "Key", ScriptHost::kReferencesNotAllowed},
        {"AllowControlsReferences", "", ScriptHost::kReferencesAllowed},
        {"", "ALLOWCONTROLSREFERENCES", ScriptHost::kReferencesAllowed},
        {"AllowControlsReference", "", ScriptHost::kReferencesNotAllowed},
    };
    for (const Case& c : cases) {
        ScriptFixture g;
        if (!c.integerName.isEmpty()) g.game->variables.Variables.Add(c.integerName, 0);
        if (!c.variantName.isEmpty()) g.game->variables.VariablesVariant.Add(c.variantName, vbs::Variant());
        g.host.DecideControlsReferencesMode();
        EXPECT_EQ(g.host.ControlsReferencesMode, c.mode) << (c.integerName + c.variantName).toStdString();
        // Once decided, only the scripts or a reset change it.
        g.game->variables.Variables.Add("allowcontrolsreferences", 0);
        g.host.DecideControlsReferencesMode();
        EXPECT_EQ(g.host.ControlsReferencesMode, c.mode);
        g.host.ResetScriptSettings();
        EXPECT_EQ(g.host.ControlsReferencesMode, ScriptHost::kReferencesUndecided);
    }
}

TEST(ScriptHost, TimeOutComesFromTheMoreFile) {
    struct Case {
        QString value;
        int ms;
    };
    // The value is in seconds: "30" gives 30000 ms. "0", empty or non-numeric text gives the 10000
    // default. 4294968 × 1000 = 4294968000, just past 4294967295, and also gives the default.
    const Case cases[] = {{"0", 10000}, {"", 10000}, {"abc", 10000}, {"30", 30000}, {"4294968", 10000}};
    for (const Case& c : cases) {
        ScriptFixture g;
        g.project.WriteText("Config/More", "[General]\r\nScriptTimeOut=" + c.value + "\r\n");
        g.host.LoadScriptTimeOut();
        EXPECT_EQ(g.host.ScriptControl().Timeout(), c.ms) << c.value.toStdString();
    }
    // Without the More file, the timeout is the 10000 default.
    ScriptFixture noFile;
    noFile.host.LoadScriptTimeOut();
    EXPECT_EQ(noFile.host.ScriptControl().Timeout(), 10000);
}

TEST(ScriptHost, AnEndlessLoopIsStoppedByTheTimeOutAndTheGameGoesOn) {
    ScriptFixture g;
    g.game->variables.Variables.Add("Door", 0);
    // A 200 ms limit keeps the endless-loop test short.
    g.host.ScriptControl().SetTimeout(200);
    EXPECT_TRUE(g.host.ExecuteVBScript("Door.Value = 1\r\nDo\r\nLoop", true));
    const QStringList messages = g.Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], ErrorBoxText("Script execution timed out"));
    // Door keeps the 1 set before the loop, and the next run works normally.
    EXPECT_EQ(g.Variable("Door"), 1);
    EXPECT_FALSE(g.host.ExecuteVBScript("Door.Value = 2", true));
    EXPECT_EQ(g.Variable("Door"), 2);
}

TEST(ScriptHost, HotspotsAndTextsAreIndexableControls) {
    ScriptFixture g;
    g.WriteFrame("Start", FrameDescription{});
    // Texts go in the .fm1 file, hotspots in the .fm2 file.
    g.project.Write("FramesData/Start.fm1", TextItems({{}}));
    g.project.Write("FramesData/Start.fm2", HotspotItems({{}}));
    g.game->OpenFrame("Start", false, 0, 0);
    g.Messages();
    ASSERT_TRUE(g.game->Area->Exists(1));
    EXPECT_FALSE(g.host.ExecuteVBScript(
        "Hotspot(1).Visible = False\r\nText(1).Caption = \"Bye\"\r\nMsgBox Text(1).Caption & Hotspot.Count", true));
    EXPECT_FALSE(g.game->Area->Item(1).Visible());
    EXPECT_EQ(g.game->Text->Item(1).Caption(), "Bye");
    // "Bye2" joins the new caption with the hotspot count, 2.
    EXPECT_EQ(g.Messages(), QStringList({"Bye2"}));
    // A missing element and a misspelt property are script errors.
    EXPECT_TRUE(g.host.ExecuteVBScript("Hotspot(7).Visible = True", true));
    EXPECT_TRUE(g.host.ExecuteVBScript("Hotspot(1).Visibel = True", true));
    EXPECT_EQ(g.Messages().size(), 2);
}

// What ApplyScriptOutcome opens for a script's requests.
TEST(ScriptHost, OutcomeFollowsTheRequests) {
    struct Case {
        QString script;
        QStringList history;
        QString openedFrame;        // "" = none
        QStringList historyAfter;   // before the frame opened adds itself
        bool unloading;
    };
    const Case cases[] = {
        {"", {"A"}, "", {"A"}, false},
        {"GoToFrame \"LAST visited FRAME\", 0, 1", {"A"}, "", {"A"}, false},
        {"GoToFrame \"Last Visited Frame\", 0, 1", {"A", "B", "C"}, "B", {"A", "B"}, false},
        {"GoToFrame \"B\", 0, 1", {"A"}, "B", {"A", "B"}, false},
        {"GoToFrame \"B\", 0, 1\r\nQuit", {"A"}, "", {"A"}, true},
    };
    for (const Case& c : cases) {
        ScriptFixture g;
        for (const char* frame : {"A", "B", "C"}) g.WriteFrame(frame, FrameDescription{});
        // Opens the first history frame, then sets the history, clears recorded calls and resets
        // the module, so only this case's script makes requests.
        g.game->OpenFrame(c.history.front(), false, 0, 0);
        g.game->FramesHistory = c.history;
        g.services.calls.clear();
        g.action().ResetModule();
        EXPECT_FALSE(g.host.ExecuteVBScript(c.script, true));
        g.host.ApplyScriptOutcome();
        EXPECT_EQ(g.Messages(), QStringList()) << c.script.toStdString();
        EXPECT_EQ(g.game->TimerUnloadMe->Enabled(), c.unloading) << c.script.toStdString();
        // A call to DecideControlsReferencesMode is taken as the sign that a frame was opened.
        const bool opened = g.services.calls.contains("DecideControlsReferencesMode");
        EXPECT_EQ(opened, !c.openedFrame.isEmpty()) << c.script.toStdString();
        if (opened) {
            EXPECT_EQ(g.game->CurrentFrameName, c.openedFrame);
        } else {
            EXPECT_EQ(g.game->FramesHistory, c.historyAfter) << c.script.toStdString();
            // When no frame opens, the timed events restart unless the game is unloading.
            EXPECT_EQ(g.services.calls.contains("StartTimedEvents"), !c.unloading) << c.script.toStdString();
        }
    }
}

TEST(ScriptHost, OutcomeWithATransitionStartsItFirst) {
    ScriptFixture g;
    g.WriteFrame("B", FrameDescription{});
    g.action().ResetModule();
    EXPECT_FALSE(g.host.ExecuteVBScript("Action.GoToFrame \"B\", 0.5, 3", true));
    g.host.ApplyScriptOutcome();
    ASSERT_FALSE(g.services.calls.isEmpty());
    // The transition starts before anything else: TransitionStep1 gets the number, and
    // TransitionStep2 gets the number and the duration.
    EXPECT_EQ(g.services.calls.front(), "TransitionStep1 3");
    EXPECT_TRUE(g.services.calls.contains("TransitionStep2 3 0.5"));
    EXPECT_EQ(g.game->CurrentFrameName, "B");
}

} // namespace
} // namespace storyloom::test
