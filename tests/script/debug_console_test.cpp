/*
 * Tests the debug console started by mnuExecuteVBScript_Click. It offers the statement remembered
 * in the settings store in an input box, runs what is typed through the script host, remembers it
 * and then acts on the Action requests. ConsoleFixture builds frames Start and Hall with a Key
 * variable and opens Start. The tests cover cancel or empty input, script errors, Quit, a
 * requested frame, requests left by earlier scripts and a failing settings store. They also cover
 * the unavailable procedures editor and the debug menu items.
 */
#include "core/game_fixture.h"
#include "core/game_menus.h"
#include "platform/runtime_error.h"
#include "platform/settings_store.h"
#include "platform/ui/timer_control.h"
#include "project/interface_texts.h"
#include "script/debug_console.h"
#include "script/script_host.h"
#include "script/vbscript_action_module.h"

#include <gtest/gtest.h>

#include <QAction>

namespace storyloom::test {
namespace {

// The prompt is the first box of every console use, so the tests compare it as part of the message
// list.
const QString kPrompt =
    "Enter the VBScript code you want to execute and then click OK.\r\n\r\n"
    "For example, to retrieve the value of a variable, use the following code:\r\n\r\n"
    "                MsgBox VARIABLE_NAME\r\n\r\n";

struct ConsoleFixture : GameFixture {
    ConsoleFixture() {
        // The project name "Console" is the settings section that Remembered and Remember use.
        ProjectInfo().ProjectName = "Console";
        WriteFrame("Start", FrameDescription{});
        FrameDescription hall;
        hall.scriptEnabled = true;
        // Gives Hall a frame script, so opening it runs one and triggers services.onFrameScript.
        // It leaves Key unchanged.
        hall.script = "Key.Value = Key.Value";
        WriteFrame("Hall", hall);
        game->variables.Variables.Add("Key", 1);
        game->OpenFrame("Start", false, 0, 0);
        // Clears the calls and boxes from opening Start, so each test sees only the console's.
        services.calls.clear();
        Messages();
    }
    static QString Remembered() {
        return SettingsStore::Current().Get("Software", "Console", kExecuteVBScriptCodeKey, "<none>");
    }
    static void Remember(const QString& code) {
        SettingsStore::Current().Save("Software", "Console", kExecuteVBScriptCodeKey, code);
    }
    // Types `typed` into the console (nothing queued: the offered text is
    // taken) and gives back the boxes shown.
    QStringList Console(std::optional<QString> typed = std::nullopt) {
        // A queued answer replaces the offered text; with none queued the dialog takes the offered
        // text as typed.
        if (typed) state.dialogs.Answer(*typed);
        mnuExecuteVBScript_Click(*game);
        return Messages();
    }
    VBScriptActionModule& action() { return ScriptHost::Of(*game).VBScriptAction(); }
};

TEST(DebugConsole, AsksWithItsOwnBoxAndRunsTheStatement) {
    ConsoleFixture g;
    // The prompt box, then the "1" from MsgBox Key.
    EXPECT_EQ(g.Console("MsgBox Key"), QStringList({kPrompt, "1"}));
    EXPECT_EQ(ConsoleFixture::Remembered(), "MsgBox Key");
    // No frame asked for: the timed events go on.
    EXPECT_EQ(g.services.Only({"StartTimedEvents"}), QStringList({"StartTimedEvents"}));

    // The remembered statement is offered next time.
    g.state.dialogs.Answer("Key.Value = 7");
    mnuExecuteVBScript_Click(*g.game);
    // Only the input box is listed, because the previous boxes were taken by Messages and the
    // assignment shows nothing.
    ASSERT_EQ(g.state.dialogs.shown().size(), 1u);
    EXPECT_EQ(g.state.dialogs.shown()[0].request.title, "Execute VBScript Code (for advanced users)");
    EXPECT_TRUE(g.state.dialogs.shown()[0].isInput);
    g.Messages();
    EXPECT_EQ(g.game->variables.GetVariableValue("Key"), 7);
    ConsoleFixture::Remember("Key.Value = 3");
    // Remember stored "Key.Value = 3" and nothing is queued, so the offered statement runs.
    g.Console(); // nothing typed over the offered text
    EXPECT_EQ(g.game->variables.GetVariableValue("Key"), 3);
}

TEST(DebugConsole, NothingTypedRunsNothingAndKeepsTheRememberedStatement) {
    // Both answers count as nothing typed: only the prompt shows, Key stays 1, the remembered text
    // stays, and the timed events are not restarted.
    for (const QString typed : {"cancel", ""}) {
        ConsoleFixture g;
        ConsoleFixture::Remember("Key.Value = 5");
        EXPECT_EQ(g.Console(typed), QStringList({kPrompt})) << typed.toStdString();
        EXPECT_EQ(g.game->variables.GetVariableValue("Key"), 1);
        EXPECT_EQ(ConsoleFixture::Remembered(), "Key.Value = 5");
        EXPECT_EQ(g.services.Only({"StartTimedEvents"}), QStringList());
    }
}

TEST(DebugConsole, AStatementThatFailsIsReportedAndStillRemembered) {
    ConsoleFixture g;
    const QStringList shown = g.Console("If Key Then");
    ASSERT_EQ(shown.size(), 2);
    // Here texts 30 and 31 are joined by a space and followed by a blank line.
    EXPECT_TRUE(shown[1].startsWith(UiTexts(30) + " " + UiTexts(31) + "\r\n\r\nError executing script."))
        << shown[1].toStdString();
    EXPECT_EQ(ConsoleFixture::Remembered(), "If Key Then");
    // What ran before a run-time error stays, and the console goes on.
    EXPECT_EQ(g.Console("Key.Value = 4 : Err.Raise 11").size(), 2);
    EXPECT_EQ(g.game->variables.GetVariableValue("Key"), 4);
    EXPECT_EQ(ConsoleFixture::Remembered(), "Key.Value = 4 : Err.Raise 11");
}

TEST(DebugConsole, QuitEndsTheGameAndIsNotRemembered) {
    ConsoleFixture g;
    ConsoleFixture::Remember("MsgBox 1");
    // Quit sets the unload timer instead of showing anything, and the remembered statement is not
    // overwritten.
    EXPECT_EQ(g.Console("Action.Quit"), QStringList({kPrompt}));
    EXPECT_TRUE(g.game->TimerUnloadMe->Enabled());
    EXPECT_EQ(ConsoleFixture::Remembered(), "MsgBox 1");
}

TEST(DebugConsole, AFrameAskedForOpensBeforeTheStatementIsRemembered) {
    ConsoleFixture g;
    QString rememberedWhileOpening = "<not opened>";
    g.services.onFrameScript = [&] { rememberedWhileOpening = ConsoleFixture::Remembered(); };
    g.Console("GoToFrame \"Hall\", 0, 0");
    EXPECT_EQ(g.game->CurrentFrameName, "Hall");
    EXPECT_EQ(rememberedWhileOpening, "<none>");
    EXPECT_EQ(ConsoleFixture::Remembered(), "GoToFrame \"Hall\", 0, 0");
    // Transition number 0 means no transition is started.
    EXPECT_EQ(g.services.Only({"TransitionStep1"}), QStringList());
}

TEST(DebugConsole, RequestsLeftByAnEarlierScriptAreActedUponToo) {
    ConsoleFixture g;
    g.game->OpenFrame("Hall", false, 0, 0);
    // Left by a script that ran before, never cleared: the console does not
    // start from a clean Action.
    g.action().GoToFrame("last visited frame", 0.5, 3);
    g.services.calls.clear();
    g.Console("Key.Value = 0");
    EXPECT_EQ(g.game->CurrentFrameName, "Start");
    EXPECT_EQ(g.services.Only({"TransitionStep1"}), QStringList({"TransitionStep1 3"}));
}

// A store that reads nothing and cannot keep anything.
class FailingStore : public SettingsStore {
public:
    // The store is installed for the length of the test, and the destructor calls
    // Install(nullptr).
    FailingStore() { Install(this); }
    ~FailingStore() override { Install(nullptr); }
    QString Get(const QString&, const QString&, const QString&, const QString&) override {
        throw RuntimeError(RuntimeError::PathFileAccessError);
    }
    void Save(const QString&, const QString&, const QString&, const QString&) override {
        throw RuntimeError(RuntimeError::PathFileAccessError);
    }
};

TEST(DebugConsole, AFailureOfTheConsoleItselfIsReportedWithTheStatement) {
    ConsoleFixture g;
    FailingStore store;
    g.state.dialogs.Answer("Key.Value = 2");
    mnuExecuteVBScript_Click(*g.game);
    const auto& shown = g.state.dialogs.shown();
    // Two boxes: the input box and the critical error box.
    ASSERT_EQ(shown.size(), 2u);
    // Nothing could be read: nothing is offered, and the statement still runs.
    EXPECT_EQ(g.game->variables.GetVariableValue("Key"), 2);
    const MessageRequest& box = shown[1].request;
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.title, "Error Executing VBScript Code");
    // The text quotes the statement and ends with the access error's own description.
    EXPECT_EQ(box.text, "Unable to execute the following VBScript code:\r\n\r\nKey.Value = 2\r\n\r\n" +
                            RuntimeError(RuntimeError::PathFileAccessError).description());
}

TEST(DebugConsole, TheProceduresEditorIsNotAvailable) {
    ConsoleFixture g;
    // The handler takes no game, and shows a single information box with only an OK button.
    mnuEditProcedures_Click();
    ASSERT_EQ(g.state.dialogs.shown().size(), 1u);
    const MessageRequest& box = g.state.dialogs.shown()[0].request;
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, "Not Available");
    EXPECT_EQ(box.text, "This command is not available in the compiled version of the project.");
}

TEST(DebugConsole, TheDebugMenuRunsTheCommands) {
    ConsoleFixture g;
    // InstallDebugCommands connects the menu items by name to the console, the procedures editor
    // and the variables view.
    GameMenus* menus = new GameMenus(*g.game);
    InstallDebugCommands(*g.game);
    g.state.dialogs.Answer("Key.Value = 9");
    menus->Item("mnuExecuteVBScript")->trigger();
    EXPECT_EQ(g.game->variables.GetVariableValue("Key"), 9);
    menus->Item("mnuEditProcedures")->trigger();
    menus->Item("mnuViewVariables")->trigger();
    const QStringList shown = g.Messages();
    // The boxes are the console prompt, the "not available" notice, and the variables list, which
    // shows "Key = 9".
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1], "This command is not available in the compiled version of the project.");
    EXPECT_TRUE(shown[2].contains("\r\nKey = 9\r\n"));
}

} // namespace
} // namespace storyloom::test
