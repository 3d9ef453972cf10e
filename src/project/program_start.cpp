/*
 * Holds two replaceable handlers, one that starts a game and one that shows the welcome screen, so
 * the windows that own them can install them before StartProgram runs. StartProgram runs three
 * start-up steps in order, each guarded separately, and ends with a single error report when any
 * step failed. An empty handler makes StartGame do nothing and ShowWelcomeScreen return false.
 */
#include "project/program_start.h"

#include "platform/settings_store.h"
#include "project/error_report.h"
#include "project/initialize_project.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "project/project_paths.h"

#include <utility>

namespace storyloom {

namespace {

// A function-local static, so the handler exists at first use whatever order other files are
// initialised in.
std::function<void()>& StartGameHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& ShowWelcomeHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

std::function<void()> SetStartGameHandler(std::function<void()> handler) {
    // std::exchange installs the new handler and returns the old one, so the caller can put back
    // what it replaced.
    return std::exchange(StartGameHandler(), std::move(handler));
}
std::function<void()> SetShowWelcomeHandler(std::function<void()> handler) {
    return std::exchange(ShowWelcomeHandler(), std::move(handler));
}

bool ShowWelcomeScreen() {
    // Checked first so that an empty std::function is never called, which would throw
    // std::bad_function_call.
    if (!ShowWelcomeHandler()) return false;
    ShowWelcomeHandler()();
    return true;
}

void StartGame() {
    if (StartGameHandler()) StartGameHandler()();
}

void StartProgram(const QString& projectFolder) {
    // The steps do not depend on each other's success: a failing InitializeProject does not stop
    // the settings save or the game start, which then use whatever paths and information are set.
    const bool allDone = RunStepsIgnoringErrors({
        [&] { InitializeProject(projectFolder); },
        [] {
            SettingsStore::Current().Save(QStringLiteral("Software"), ProjectInfo().ProjectName,
                                          QStringLiteral("Path"), ProjectPaths().ProjectPath);
        },
        [] {
            // The welcome handler is looked up at this moment, so one installed during the earlier
            // steps is used.
            if (ProjectInfo().SkipWelcomeScreen || !ShowWelcomeHandler())
                StartGame();
            else
                ShowWelcomeHandler()();
        },
    });
    if (!allDone) ReportError(QStringLiteral(" Error loading project information."));
}

} // namespace storyloom
