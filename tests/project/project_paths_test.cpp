/*
 * Tests SetProjectPaths, which turns a folder name into the project's path and its fixed subfolder
 * paths in the shared ProjectPaths() record. Doubled separators and "." are removed, a relative
 * name is resolved against the current directory, and each path ends in exactly one "/".
 */
#include "project/project_paths.h"
#include "support/clean_state.h"
#include "support/qt_printers.h"

#include <QDir>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(ProjectPaths, EveryFolderEndsInOneSeparator) {
    CleanState state;
    SetProjectPaths("/games/demo");
    const ProjectPathValues& p = ProjectPaths();
    EXPECT_EQ(p.ProjectPath, "/games/demo/");
    EXPECT_EQ(p.GamePath, "/games/demo/");
    EXPECT_EQ(p.FramesDataPath, "/games/demo/FramesData/");
    EXPECT_EQ(p.FramesPath, "/games/demo/Frames/");
    EXPECT_EQ(p.AreasPath, "/games/demo/Areas/");
    EXPECT_EQ(p.IconsPath, "/games/demo/Icons/");
    EXPECT_EQ(p.ConfigPath, "/games/demo/Config/");
    EXPECT_EQ(p.SchemesPath, "/games/demo/Schemes/");
    EXPECT_EQ(p.InventoryPath, "/games/demo/Inventory/");
}

TEST(ProjectPaths, FolderSpellingsGiveOneProjectPath) {
    CleanState state;
    const std::vector<std::pair<QString, QString>> cases{
        {"/games/demo/", "/games/demo/"}, {"/games//demo/./", "/games/demo/"}, {"/", "/"},
        {"relative", QDir::currentPath() + "/relative/"}};
    for (const auto& [folder, project] : cases) {
        SetProjectPaths(folder);
        EXPECT_EQ(ProjectPaths().ProjectPath, project) << folder.toStdString();
    }
    // Each call replaces all the paths, so ConfigPath follows the last folder set, the relative
    // one.
    EXPECT_EQ(ProjectPaths().ConfigPath, QDir::currentPath() + "/relative/Config/");
}

} // namespace
} // namespace storyloom
