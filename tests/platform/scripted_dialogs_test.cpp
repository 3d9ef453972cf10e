/*
 * Tests ScriptedDialogs, which installs itself as Dialogs::Current for its lifetime. It answers
 * each box from a queue of typed answers and records every box shown. When the queue is empty, or
 * an answer does not fit the box, it falls back to the box's default.
 */
#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(ScriptedDialogs, AnswersFromQueueThenDefaultButton) {
    ScriptedDialogs dialogs;
    dialogs.Answer("no");
    EXPECT_EQ(ShowMessage(MsgIcon::Question, MsgButtons::YesNo, "T", "first?"), MsgAnswer::No);
    // Default button 1 of a Yes/No box is No. The queued "no" was used up by the first box, so
    // this answer comes from that default.
    EXPECT_EQ(ShowMessage(MsgIcon::Question, MsgButtons::YesNo, "T", "second?", 1), MsgAnswer::No);
    // Empty queue and default index 0, so the answer is Yes.
    EXPECT_EQ(ShowMessage(MsgIcon::Question, MsgButtons::YesNo, "T", "third?"), MsgAnswer::Yes);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.Texts(), QStringList({"first?", "second?", "third?"}));
    EXPECT_EQ(dialogs.shown()[0].answer, "no");
}

TEST(ScriptedDialogs, AnswerNotOfferedByTheBoxTakesTheDefault) {
    ScriptedDialogs dialogs;
    dialogs.Answer("yes");
    // A Yes answer does not exist on an Ok box, so the default Ok is taken.
    EXPECT_EQ(ShowMessage(MsgIcon::Critical, MsgButtons::Ok, "Error", "x"), MsgAnswer::Ok);
}

TEST(ScriptedDialogs, InputTakesTypedTextDefaultOrCancel) {
    ScriptedDialogs dialogs;
    dialogs.Answer("Ivan");
    dialogs.Answer("cancel");
    auto& d = Dialogs::Current();
    // Answers are used in order: typed text first, then "cancel" as nullopt, then the default text
    // once the queue is empty.
    EXPECT_EQ(d.ShowInput({"T", "Name?", "def"}), std::optional<QString>("Ivan"));
    EXPECT_EQ(d.ShowInput({"T", "Name?", "def"}), std::nullopt);
    EXPECT_EQ(d.ShowInput({"T", "Name?", "def"}), std::optional<QString>("def"));
}

TEST(ScriptedDialogs, UninstallsItself) {
    Dialogs* inner = nullptr;
    {
        ScriptedDialogs dialogs;
        inner = &Dialogs::Current();
        EXPECT_EQ(inner, &dialogs);
    }
    // Destruction must restore whatever Dialogs::Current was before, or later code would reach a
    // dead object.
    EXPECT_NE(&Dialogs::Current(), inner);
}

} // namespace
} // namespace storyloom
