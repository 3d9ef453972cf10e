/*
 * Keeps the project's folder paths in one function-local static and builds all of them from a
 * single folder given at start-up. SetProjectPaths normalises the folder to an absolute path with
 * one trailing slash. It then appends a fixed subfolder name for each path, and ProjectPath and
 * GamePath get the same value.
 */
#include "project/project_paths.h"

#include <QDir>
#include <QFileInfo>

namespace storyloom {

namespace {

ProjectPathValues& Values() {
    static ProjectPathValues values;
    return values;
}

} // namespace

const ProjectPathValues& ProjectPaths() { return Values(); }

void SetProjectPaths(const QString& projectFolder) {
    // cleanPath removes doubled separators and a trailing slash except on the root. Example:
    // "games/demo/" becomes the absolute ".../games/demo", and the check below adds exactly one
    // "/".
    QString project = QDir::cleanPath(QFileInfo(projectFolder).absoluteFilePath());
    if (!project.endsWith(u'/')) project += u'/';
    // The native separator, so that paths shown to the player read as on disk.
    Values() = ProjectPathValues{project,
                                 project,
                                 project + QStringLiteral("FramesData/"),
                                 project + QStringLiteral("Frames/"),
                                 project + QStringLiteral("Areas/"),
                                 project + QStringLiteral("Icons/"),
                                 project + QStringLiteral("Config/"),
                                 project + QStringLiteral("Schemes/"),
                                 project + QStringLiteral("Inventory/")};
}

// Empties every path, back to the state before start-up.
void ResetProjectPaths() { Values() = ProjectPathValues{}; }

} // namespace storyloom
