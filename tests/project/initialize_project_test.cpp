/*
 * Drives InitializeProject through a fresh CleanState and a fixture project, recording what the
 * startup hooks see and which message boxes are shown. The hooks are plain callbacks in
 * StartupHooks(), so the tests replace them with lambdas that log or throw. The order in which
 * they fire, and the global state visible at each moment (ProjectPaths, ProjectInfo, UiTexts),
 * show which startup steps run before which. Paths that end the program throw ProgramEnded, which
 * the tests catch in place of the process exiting, then inspect the dialogs that were shown.
 */
#include "platform/runtime_error.h"
#include "project/initialize_project.h"
#include "project/interface_texts.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/small_fonts.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// Exact text of the large-fonts warning, compared verbatim, including the double CRLF between its
// two paragraphs.
const QString kLargeFonts =
    "Warning! Your system is set to use large fonts. This program will NOT work properly if you don't change this "
    "setting. Do you want to continue anyway? (not recommended)\r\n\r\nTo fix the problem, go to the 'Control Panel' "
    "(from the 'Settings' menu of the Start Menu), double-click 'Display', click the 'Settings' tab, click "
    "'Advanced...', select 'Small Fonts' under 'Font size', click 'OK', and then restart your computer.";

TEST(InitializeProject, ReadsTheProjectAndRunsTheHooksInOrder) {
    CleanState state;
    FixtureProject p;
    p.WriteGeneral();
    // A one-item Texts file selects mode 1, the second built-in variant, which the check of
    // UiTexts(1) confirms.
    p.Write("Config/Texts", {1});
    QStringList order;
    // ProjectPath is still empty when the display mode is saved, so this hook runs before the
    // project paths are set. LoadCdIndex already sees the project name read from General.
    StartupHooks().SaveDisplayMode = [&] { order << "display:" + ProjectPaths().ProjectPath; };
    StartupHooks().ClearCurrentFrame = [&] { order << "frame"; };
    StartupHooks().LoadCdIndex = [&] { order << "cd:" + ProjectInfo().ProjectName; };
    InitializeProject(p.Path());
    EXPECT_EQ(order, (QStringList{"display:", "frame", "cd:Demo"}));
    EXPECT_EQ(ProjectPaths().ConfigPath, p.Path() + "Config/");
    EXPECT_EQ(UiTexts(1), "Новая игра    ");
    EXPECT_EQ(ProjectInfo().StartFrame, "Start");
    EXPECT_TRUE(state.dialogs.shown().empty());
}

// Without Config/General, one warning is shown, the program ends with exit code 0, and the CD
// index hook is never reached.
TEST(InitializeProject, MissingGeneralIsReportedAndEndsTheProgram) {
    CleanState state;
    FixtureProject p;
    bool cdIndexRead = false;
    StartupHooks().LoadCdIndex = [&] { cdIndexRead = true; };
    try {
        InitializeProject(p.Path());
        ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    ASSERT_EQ(state.dialogs.shown().size(), 1u);
    const MessageRequest& box = state.dialogs.shown()[0].request;
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, "The following file is missing: " + p.Path() + "Config/General");
    EXPECT_FALSE(cdIndexRead);
}

TEST(InitializeProject, MissingGeneralSpeaksWithTheProjectsTexts) {
    CleanState state;
    FixtureProject p;
    // A mode-2 record: five unused fields, then the count 33 and 33 texts. Entries 29 and 33
    // supply the title and the prefix of the missing-file message, which shows that the texts are
    // loaded before General is read.
    std::vector<RecordValue> texts{2, "", "", "", "", "", 33};
    for (int i = 1; i <= 33; ++i) texts.push_back(i == 29 ? "Ошибка" : i == 33 ? "Нет файла:" : "");
    p.Write("Config/Texts", texts);
    EXPECT_THROW(InitializeProject(p.Path()), ProgramEnded);
    ASSERT_EQ(state.dialogs.shown().size(), 1u);
    EXPECT_EQ(state.dialogs.shown()[0].request.title, "Ошибка");
    EXPECT_EQ(state.dialogs.shown()[0].request.text, "Нет файла: " + p.Path() + "Config/General");
}

TEST(InitializeProject, LargeFontsQuestion) {
    struct Case {
        const char* answer; // "" = none queued: the default button
        bool ends;
    };
    // An empty answer queues nothing, so the box returns its default button. defaultButton 1 is
    // the second button, No, so both "no" and no answer end the program while the project name
    // still holds its initial "None".
    for (const Case& c : {Case{"yes", false}, Case{"no", true}, Case{"", true}}) {
        SCOPED_TRACE(c.answer);
        CleanState state;
        // Forces the small-fonts check to fail, so the question is asked every time.
        SetSmallFontsCheck([] { return false; });
        FixtureProject p;
        p.WriteGeneral();
        if (*c.answer) state.dialogs.Answer(c.answer);
        bool ended = false;
        try {
            InitializeProject(p.Path());
        } catch (const ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(ProjectInfo().ProjectName, c.ends ? "None" : "Demo");
        ASSERT_EQ(state.dialogs.shown().size(), 1u);
        const MessageRequest& box = state.dialogs.shown()[0].request;
        EXPECT_EQ(box.icon, MsgIcon::Warning);
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.defaultButton, 1);
        EXPECT_EQ(box.title, "!!!");
        EXPECT_EQ(box.text, kLargeFonts);
    }
}

TEST(InitializeProject, FailingStepsAreSkippedSilently) {
    CleanState state;
    FixtureProject p;
    p.WriteGeneral();
    // A RuntimeError and a plain std::runtime_error thrown from hooks are both swallowed without a
    // message, and startup still reads the project.
    StartupHooks().SaveDisplayMode = [] { throw RuntimeError(RuntimeError::InvalidProcedureCall); };
    StartupHooks().ClearCurrentFrame = [] { throw std::runtime_error("broken"); };
    InitializeProject(p.Path());
    EXPECT_EQ(ProjectInfo().ProjectName, "Demo");
    EXPECT_TRUE(state.dialogs.shown().empty());
}

} // namespace
} // namespace storyloom
