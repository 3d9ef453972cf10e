#pragma once

#include <QString>
#include <functional>

namespace storyloom {

// Start-up steps that belong to other parts of the player (the display
// mode, the current frame, the disc index). Each part fills its hook from its
// own file; an empty hook is skipped.
struct ProjectStartupHooks {
    std::function<void()> SaveDisplayMode;   // record the display mode to restore at the end
    std::function<void()> ClearCurrentFrame; // forget the current frame
    std::function<void()> LoadCdIndex;       // read the disc index
};
ProjectStartupHooks& StartupHooks();

// Prepares the project in `projectFolder` before anything reads a project
// file: records the display mode, sets the paths, loads the texts, requires
// Config/General (a missing one is reported and ends the program), asks
// about large fonts (No ends the program), reads the project information and
// the disc index. Any other failure is skipped silently.
void InitializeProject(const QString& projectFolder);

} // namespace storyloom
