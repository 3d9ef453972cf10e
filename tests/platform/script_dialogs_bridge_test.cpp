/*
 * Tests how the script builtins MsgBox and InputBox are routed to the player's dialogs.
 * ConnectScriptDialogs installs hooks in the script context's InteractionHooks. ScriptedDialogs,
 * which is created first, stands in for the current Dialogs and answers from a queue. The tests
 * check the decoding of the buttons argument, the values returned to scripts and the requests the
 * dialogs received.
 */
#include "platform/script_dialogs_bridge.h"
#include "platform/scripted_dialogs.h"
#include "platform/vbscript/engine.h"
#include "platform/vbscript/builtin_test_helpers.h"

namespace storyloom {
namespace {

using namespace vbs::testing;

TEST(ScriptDialogsBridge, ButtonsArgumentChoosesSetIconAndDefault) {
    struct Case {
        int32_t buttons;
        MsgButtons set;
        MsgIcon icon;
        int defaultButton;
    };
    // The buttons value is the sum of VBScript MsgBox flags: the low part picks the button set,
    // 16/32/48/64 the icon, and 256/512 the default button index. 4096 has no effect here, and the
    // unknown set 7 falls back to Ok.
    const Case cases[] = {
        {0, MsgButtons::Ok, MsgIcon::None, 0},
        {4 + 32, MsgButtons::YesNo, MsgIcon::Question, 0},
        {3 + 48 + 512, MsgButtons::YesNoCancel, MsgIcon::Warning, 2},
        {1 + 16 + 256 + 4096, MsgButtons::OkCancel, MsgIcon::Critical, 1},
        {5 + 64, MsgButtons::RetryCancel, MsgIcon::Information, 0},
        {7, MsgButtons::Ok, MsgIcon::None, 0},
    };
    for (const Case& c : cases) {
        const MessageRequest box = MessageRequestFor({QStringLiteral("text"), c.buttons, QStringLiteral("title")});
        EXPECT_EQ(box.buttons, c.set) << c.buttons;
        EXPECT_EQ(box.icon, c.icon) << c.buttons;
        EXPECT_EQ(box.defaultButton, c.defaultButton) << c.buttons;
        EXPECT_EQ(box.text, QStringLiteral("text"));
        EXPECT_EQ(box.title, QStringLiteral("title"));
    }
}

TEST(ScriptDialogsBridge, MsgBoxAndInputBoxGoThroughTheDialogs) {
    ScriptedDialogs dialogs;
    BuiltinCaller caller;
    // Hooks must be connected before any Call, or the builtins never reach the dialogs.
    ConnectScriptDialogs(caller.context().State<vbs::InteractionHooks>());
    dialogs.Answer(QStringLiteral("no"));
    // "no" on a Yes/No box comes back as 7 (vbNo). The following call has an empty queue, so it
    // takes the default Ok button, which is 1 (vbOK).
    EXPECT_TRUE(Matches(caller.Call("MsgBox", {S("Quit?"), I(4 + 32), S("Game")}), I(7)));
    EXPECT_TRUE(Matches(caller.Call("MsgBox", {S("Saved")}), I(1)));
    dialogs.Answer(QStringLiteral("Ann"));
    // The typed answer replaces the default text "Bob".
    EXPECT_TRUE(Matches(caller.Call("InputBox", {S("Name?"), S("Hi"), S("Bob")}), S("Ann")));
    dialogs.Answer(QStringLiteral("cancel"));
    // Cancelling an input box returns an empty value, not an empty string.
    EXPECT_TRUE(Matches(caller.Call("InputBox", {S("Name?")}), E()));
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Quit?", "Saved", "Name?", "Name?"}));
    EXPECT_EQ(dialogs.shown()[0].request.title, QStringLiteral("Game"));
    EXPECT_EQ(dialogs.shown()[0].request.icon, MsgIcon::Question);
    // Without a title argument the box is titled "VBScript".
    EXPECT_EQ(dialogs.shown()[1].request.title, QStringLiteral("VBScript"));
    EXPECT_TRUE(dialogs.shown()[2].isInput);
}

TEST(ScriptDialogsBridge, AScriptsMsgBoxIsAnsweredThroughThePlayersDialogs) {
    ScriptedDialogs dialogs;
    vbs::Engine engine;
    ConnectScriptDialogs(engine.context().State<vbs::InteractionHooks>());
    dialogs.Answer(QStringLiteral("yes"));
    // The script compares with vbYes, so the answer "yes" must be returned as that constant for
    // Ask to become "open".
    ASSERT_TRUE(engine.AddCode(QStringLiteral("Function Ask()\n"
                                              "  If MsgBox(\"Open the door?\", vbYesNo + vbQuestion, \"Hall\") = vbYes Then Ask = \"open\"\n"
                                              "End Function")));
    vbs::Variant answer;
    ASSERT_TRUE(engine.Run(QStringLiteral("Ask"), {}, &answer)) << engine.LastError().message.toStdString();
    EXPECT_TRUE(Matches(answer, S("open")));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].request.text, QStringLiteral("Open the door?"));
    EXPECT_EQ(dialogs.shown()[0].request.title, QStringLiteral("Hall"));
    EXPECT_EQ(dialogs.shown()[0].request.icon, MsgIcon::Question);
}

} // namespace
} // namespace storyloom
