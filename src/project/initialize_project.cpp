/*
 * Runs the player's start-up steps through RunStepsIgnoringErrors in the order listed, with hooks
 * filled by other parts for the display mode, the current frame and the disc index. The order
 * matters: the paths must be set before anything reads ConfigPath, and the texts must be loaded
 * before RequireGeneral and AskAboutLargeFonts build their messages from UiTexts. Only a missing
 * General file or a No to the fonts question ends the program here.
 */
#include "project/initialize_project.h"

#include "platform/dialogs.h"
#include "platform/file_lookup.h"
#include "platform/program_end.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/small_fonts.h"
#include "project/interface_texts.h"

namespace storyloom {

namespace {

void RunHook(const std::function<void()>& hook) {
    if (hook) hook();
}

// Without General there is no game to play: the only fatal start-up
// condition.
void RequireGeneral() {
    const QString general = ProjectPaths().ConfigPath + QStringLiteral("General");
    if (FileExists(general)) return;
    // Title entry 29, then entry 33 followed by the full path that was looked for.
    ShowMessage(MsgIcon::Warning, MsgButtons::Ok, UiTexts(29), UiTexts(33) + u' ' + general);
    EndProgramNow(0);
}

void AskAboutLargeFonts() {
    if (IsSmallFonts()) return;
    constexpr int kNoIsDefault = 1;
    const MsgAnswer answer =
        ShowMessage(MsgIcon::Warning, MsgButtons::YesNo, QStringLiteral("!!!"),
                    UiTexts(40) + QStringLiteral("\r\n\r\n") + UiTexts(41), kNoIsDefault);
    if (answer == MsgAnswer::No) EndProgramNow(0);
}

} // namespace

ProjectStartupHooks& StartupHooks() {
    static ProjectStartupHooks hooks;
    return hooks;
}

void InitializeProject(const QString& projectFolder) {
    const ProjectStartupHooks& hooks = StartupHooks();
    RunStepsIgnoringErrors({
        [&] { RunHook(hooks.SaveDisplayMode); },
        [&] { SetProjectPaths(projectFolder); },
        [] {
            // With no Texts file, variant 0 is in the table already before the frame hook runs;
            // LoadUiTexts later fills it the same way.
            if (!FileExists(ProjectPaths().ConfigPath + QStringLiteral("Texts"))) FillUiTexts(0);
        },
        [&] { RunHook(hooks.ClearCurrentFrame); },
        [] { LoadUiTexts(); },
        [] { RequireGeneral(); },
        [] { AskAboutLargeFonts(); },
        [] { LoadProjectInformation(); },
        [&] { RunHook(hooks.LoadCdIndex); },
    });
}

} // namespace storyloom
