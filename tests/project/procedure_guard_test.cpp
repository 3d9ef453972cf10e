/*
 * Tests the standard error report and the guards that run a step and catch its failures. Each
 * test's CleanState records every message box in state.dialogs instead of showing it, and tests
 * that check wording call FillUiTexts(0) first. A report text is kReportStart followed directly by
 * the caller's message and, when asked, the error's description.
 */
#include "core/game_flags.h"
#include "project/error_report.h"
#include "project/interface_texts.h"
#include "project/procedure_guard.h"
#include "support/clean_state.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// Messages are appended with no gap, which is why each message passed in begins with a space.
const QString kReportStart = "An error has occurred. The program may not work properly. Press 'Esc' and the click "
                             "'Exit' to quit.\r\n\r\nError description:";

TEST(ErrorReport, StandardFormWithAndWithoutDescription) {
    CleanState state;
    FillUiTexts(0);
    ReportError(" Error loading project information.");
    // The description follows the message as is, so the message's trailing space becomes the gap
    // before "Type mismatch".
    ReportErrorWithDescription(" Unable to initialize the program. ", RuntimeError(RuntimeError::TypeMismatch));
    ASSERT_EQ(state.dialogs.shown().size(), 2u);
    const MessageRequest& first = state.dialogs.shown()[0].request;
    EXPECT_EQ(first.icon, MsgIcon::Critical);
    EXPECT_EQ(first.buttons, MsgButtons::Ok);
    EXPECT_EQ(first.title, "Error");
    EXPECT_EQ(first.text, kReportStart + " Error loading project information.");
    EXPECT_EQ(state.dialogs.shown()[1].request.text, kReportStart + " Unable to initialize the program. Type mismatch");
}

TEST(RunProcedure, ReportsAFailureAndReturnsNormally) {
    CleanState state;
    FillUiTexts(0);
    int stepsDone = 0;
    // The second option asks for the description; the throw ends the lambda, so the second
    // increment never runs and the result is false.
    const bool finished = RunProcedure({" Error opening frame. ", true}, [&] {
        ++stepsDone;
        throw RuntimeError(RuntimeError::FileNotFound);
        ++stepsDone;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(stepsDone, 1);
    EXPECT_EQ(state.dialogs.Texts(), QStringList{kReportStart + " Error opening frame. File not found"});
    EXPECT_TRUE(RunProcedure({" x"}, [] {}));
    EXPECT_EQ(state.dialogs.shown().size(), 1u);
}

TEST(RunProcedure, SilentWhileTheGameIsStoppedWhenAsked) {
    CleanState state;
    FillUiTexts(0);
    GameFlags().GameStopped = true;
    const auto fail = [] { throw RuntimeError(RuntimeError::Overflow); };
    // With the third option set, a failure while GameFlags().GameStopped is true is dropped;
    // default options still report even while the game is stopped, without a description.
    RunProcedure({" quiet", false, true}, fail);
    EXPECT_TRUE(state.dialogs.shown().empty());
    RunProcedure({" loud"}, fail);
    EXPECT_EQ(state.dialogs.Texts(), QStringList{kReportStart + " loud"});
}

TEST(RunProcedure, OtherFaultsAreCaughtToo) {
    CleanState state;
    FillUiTexts(0);
    // The out_of_range thrown by at() is caught as well; only the start of the text is compared,
    // leaving the description's wording open.
    RunProcedure({" Broken. ", true}, [] { std::vector<int>().at(3); });
    ASSERT_EQ(state.dialogs.shown().size(), 1u);
    EXPECT_TRUE(state.dialogs.Texts()[0].startsWith(kReportStart + " Broken. "));
}

TEST(RunStepsIgnoringErrors, SkipsFailingStepsSilently) {
    CleanState state;
    std::vector<int> done;
    // Every step runs even after one fails; the result is false if any step threw, and nothing is
    // shown.
    const bool all = RunStepsIgnoringErrors({
        [&] { done.push_back(1); },
        [&] { throw RuntimeError(RuntimeError::FileNotFound); },
        [&] { done.push_back(3); },
    });
    EXPECT_FALSE(all);
    EXPECT_EQ(done, (std::vector<int>{1, 3}));
    EXPECT_TRUE(state.dialogs.shown().empty());
    EXPECT_TRUE(RunStepsIgnoringErrors({[] {}}));
}

} // namespace
} // namespace storyloom
