#include "support/clean_state.h"

#include "core/game_flags.h"
#include "platform/program_end.h"
#include "project/interface_texts.h"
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
    SetEndProgramHandler([](int exitCode) { throw ProgramEnded{exitCode}; });
}

CleanState::~CleanState() {
    ResetAll();
    SetSmallFontsCheck({});
    SetEndProgramHandler({});
    StartupHooks() = previousHooks_;
    CdFileLookup::Install(previousCdLookup_);
    qputenv("XDG_CONFIG_HOME", previousConfigHome_);
}

void CleanState::ResetAll() {
    ResetProjectPaths();
    ResetUiTexts();
    ResetProjectInformation();
    ResetGameFlags();
    ResetResolutions();
}

} // namespace storyloom
