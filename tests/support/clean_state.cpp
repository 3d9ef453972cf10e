/*
 * Implements CleanState. The constructor saves the config-home variable, the start-up hooks and
 * the current disc lookup before changing anything. It then points XDG_CONFIG_HOME at a private
 * folder and resets the global state. The destructor resets again and restores what was saved.
 */
#include "support/clean_state.h"

#include "core/game_flags.h"
#include "platform/file_lookup.h"
#include "platform/modal_window.h"
#include "platform/program_end.h"
#include "project/cd_index.h"
#include "project/interface_texts.h"
#include "project/multi_cd.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/resolutions.h"
#include "project/small_fonts.h"

namespace storyloom {

CleanState::CleanState()
    : previousConfigHome_(qgetenv("XDG_CONFIG_HOME")),
      previousHooks_(StartupHooks()),
      previousCdLookup_(&CdFileLookup::Current()) {
    qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
    ResetAll();
    SetSmallFontsCheck([] { return true; });
    // Throwing lets a test catch the program's end, exit code included, while the test process
    // keeps running.
    SetEndProgramHandler([](int exitCode) { throw ProgramEnded{exitCode}; });
}

CleanState::~CleanState() {
    ResetAll();
    SetSmallFontsCheck({});
    SetEndProgramHandler({});
    StartupHooks() = previousHooks_;
    CdFileLookup::Install(previousCdLookup_);
    SetDriveMapping({});
    SetModalRunner({});
    qputenv("XDG_CONFIG_HOME", previousConfigHome_);
}

void CleanState::ResetAll() {
    ResetProjectPaths();
    ResetUiTexts();
    ResetProjectInformation();
    ResetGameFlags();
    ResetResolutions();
    ResetCdIndex();
    CdRequestHooks() = {};
}

} // namespace storyloom
