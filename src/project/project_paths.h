#pragma once

#include <QString>

namespace storyloom {

// The folders of the project, each ending in a separator, set once at
// start-up. File paths are built by plain concatenation with a file name
// (ConfigPath + "General"); names from project files may use backslashes and
// any letter case, which the file lookup resolves when the file is opened.
struct ProjectPathValues {
    QString ProjectPath;
    QString GamePath; // base of relative file names given to script actions
    QString FramesDataPath;
    QString FramesPath;
    QString AreasPath;
    QString IconsPath;
    QString ConfigPath;
    QString SchemesPath;
    QString InventoryPath;
};

const ProjectPathValues& ProjectPaths();
// Sets every path from the project folder: ProjectPath is the absolute
// folder with exactly one trailing separator (the root stays "/").
void SetProjectPaths(const QString& projectFolder);
void ResetProjectPaths();

} // namespace storyloom
