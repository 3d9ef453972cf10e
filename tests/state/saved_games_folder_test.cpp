/*
 * Tests where saved games are kept and how they are listed. Games go in the project folder while
 * it is writable, and otherwise in a per-user folder under XDG_DATA_HOME, with games from both
 * folders merged by name. WriteFileAt creates a one-line save with a chosen modification time, so
 * ordering by time can be checked without waiting.
 */
#include "state/saved_games_folder.h"

#include "project/project_information.h"
#include "state/save_load_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

const QDateTime kMonday(QDate(2004, 12, 6), QTime(10, 0));
const QDateTime kTuesday(QDate(2004, 12, 7), QTime(10, 0));

void WriteFileAt(const QString& path, const QDateTime& time) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"Start\"\r\n");
    file.flush(); // or closing would write, and date, the file again
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

TEST(SavedGamesFolder, ListsOldestFirstAndEqualTimesAlphabetically) {
    SaveLoadFixture f;
    for (const auto& [file, time] : std::vector<std::pair<QString, QDateTime>>{
             {"zeta.sav", kMonday},  // equal times: alphabetical, letter case ignored
             {"Beta.sav", kMonday},
             {"alpha.sav", kMonday},
             {"Newest.sav", kTuesday},
             {"Oldest.SAV", kMonday.addDays(-1)}, // the extension in any letter case
             {".sav", kMonday},                   // four characters: no name
             {"notes.txt", kMonday},
             {"Game.sav.bak", kMonday}})
        WriteFileAt(f.project.FilePath(file), time);
    // Oldest, one day earlier, comes first. Next come the three files sharing the same time,
    // ordered alphabetically without regard to case. Newest is last, and the .txt and .sav.bak
    // files are not listed.
    EXPECT_EQ(ListSavedGames(), QStringList({"Oldest", "alpha", "Beta", "zeta", "Newest"}));
}

TEST(SavedGamesFolder, AWritableProjectFolderKeepsTheGames) {
    SaveLoadFixture f;
    EXPECT_EQ(SaveFolder(), f.project.Path());
    EXPECT_FALSE(QFileInfo::exists(UserSavedGamesFolder()));
}

TEST(SavedGamesFolder, AReadOnlyProjectFolderSendsGamesToTheUsersFolderAndListsBoth) {
    SaveLoadFixture f;
    // Forcing the writable check to false is what moves games to the user folder. The previous
    // check is put back at the end so later tests see the real one.
    const FolderWritableCheck previous = SetFolderWritableCheck([](const QString&) { return false; });
    const QString user = f.dataHome.path() + "/storyloom/Demo/";
    EXPECT_EQ(UserSavedGamesFolder(), user);
    EXPECT_EQ(SaveFolder(), user);
    // In the read-only case, asking for the save folder leaves the user folder existing, unlike
    // the writable case above.
    EXPECT_TRUE(QFileInfo(user).isDir());

    WriteFileAt(f.project.FilePath("Shipped.sav"), kMonday);
    WriteFileAt(f.project.FilePath("Both.sav"), kMonday.addDays(-2));
    WriteFileAt(user + "Mine.sav", kMonday.addDays(-1));
    WriteFileAt(user + "Both.sav", kTuesday);
    // A name in both folders is listed once, at its newest file, and that
    // file is the one loaded.
    EXPECT_EQ(ListSavedGames(), QStringList({"Mine", "Shipped", "Both"}));
    EXPECT_EQ(FindSavedGame("Both"), user + "Both.sav");
    EXPECT_EQ(FindSavedGame("Shipped"), f.project.FilePath("Shipped.sav"));
    EXPECT_EQ(SavedGameFiles("Both").size(), 2);
    EXPECT_EQ(FindSavedGame("Nothing"), "");
    SetFolderWritableCheck(previous);
}

TEST(SavedGamesFolder, AProjectNameThatIsNoFolderNameStaysInsideTheDataFolder) {
    SaveLoadFixture f;
    // Slashes and backslashes become underscores, and ".." falls back to the project folder's own
    // name, so the path stays inside the storyloom data folder.
    for (const auto& [name, folder] : std::vector<std::pair<QString, QString>>{
             {"Quest/2", "Quest_2"}, {"..", QDir(f.project.Path()).dirName()}, {"A\\B", "A_B"}}) {
        ProjectInfo().ProjectName = name;
        EXPECT_EQ(UserSavedGamesFolder(), f.dataHome.path() + "/storyloom/" + folder + "/") << name.toStdString();
    }
}

} // namespace
} // namespace storyloom::test
