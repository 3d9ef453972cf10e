#pragma once

#include "platform/scripted_dialogs.h"
#include "project/cd_file_lookup.h"
#include "project/initialize_project.h"

#include <QTemporaryDir>
#include <QByteArray>

namespace storyloom {

// What EndProgramNow throws while a CleanState lives: the process goes on
// and the test sees the exit code.
struct ProgramEnded {
    int exitCode;
};

// A fresh world for one test: the global project state (paths, texts,
// project information, game flags, recorded display mode, disc index and
// disc request hooks) back to its start-up values, the start-up hooks and
// the disc lookup restored afterwards to what they were, the drive mapping
// and the modal-window runner removed afterwards, a
// settings store in a folder of its own (XDG_CONFIG_HOME), recorded dialogs
// that answer from a queue, small fonts, and EndProgramNow throwing
// ProgramEnded. Everything is put back when it goes.
//
//     CleanState state;
//     state.dialogs.Answer("no");
//     EXPECT_THROW(InitializeProject(p.Path()), ProgramEnded);
//     EXPECT_EQ(state.dialogs.Texts(), ...);
class CleanState {
public:
    CleanState();
    ~CleanState();
    CleanState(const CleanState&) = delete;
    CleanState& operator=(const CleanState&) = delete;

    ScriptedDialogs dialogs;

private:
    static void ResetAll();
    QTemporaryDir configHome_;
    QByteArray previousConfigHome_;
    ProjectStartupHooks previousHooks_;
    CdFileLookup* previousCdLookup_;
};

} // namespace storyloom
