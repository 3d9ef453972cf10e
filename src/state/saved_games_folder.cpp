/*
 * Decides which folders hold saved games, and finds, lists and picks the files in them. SaveFolder
 * prefers the project folder when the writable check passes, and otherwise uses a per-user folder
 * under the generic data location. SavedGameFolders always gives both folders, project first, and
 * the lookup and the listing walk them in that order. The writable check is a replaceable function
 * held in a function-local static, and the names last shown in a window are held in another.
 */
#include "state/saved_games_folder.h"

#include "platform/file_lookup.h"
#include "project/project_information.h"
#include "project/project_paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStandardPaths>
#include <algorithm>
#include <map>
#include <utility>

namespace storyloom {

namespace {

bool FolderWritableOnDisk(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

FolderWritableCheck& WritableCheck() {
    static FolderWritableCheck check;
    return check;
}

bool FolderWritable(const QString& folder) {
    // An empty check function falls back to the file-system test, which is how passing an empty
    // function to SetFolderWritableCheck restores the default.
    return WritableCheck() ? WritableCheck()(folder) : FolderWritableOnDisk(folder);
}

// A project name as one component of a path: the separators and what the
// file system cannot hold become '_', and a name that would lead elsewhere
// ("", ".", "..") is replaced.
QString FolderNameOf(const QString& projectName) {
    QString name = projectName.trimmed();
    // The name is trimmed first, so " my/game " becomes "my_game"; control characters below 0x20
    // are replaced too.
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20) c = u'_';
    // A name that would mean the current or parent folder takes the project folder's own name
    // instead, and "_" when that is unusable as well.
    if (name.isEmpty() || name == u'.' || name == QLatin1String(".."))
        name = QDir(NativePath(ProjectPaths().ProjectPath)).dirName();
    if (name.isEmpty() || name == u'.' || name == QLatin1String("..")) name = QStringLiteral("_");
    return name;
}

QString WithSeparator(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

constexpr int kExtensionLength = 4; // ".sav"

} // namespace

QString UserSavedGamesFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return WithSeparator(data) + QStringLiteral("storyloom/") + FolderNameOf(ProjectInfo().ProjectName) + u'/';
}

QStringList SavedGameFolders() { return {ProjectPaths().ProjectPath, UserSavedGamesFolder()}; }

QString SaveFolder() {
    const QString project = ProjectPaths().ProjectPath;
    if (FolderWritable(NativePath(project))) return project;
    const QString user = UserSavedGamesFolder();
    // This runs every time the per-user folder is chosen; mkpath does nothing when the folder
    // already exists.
    QDir().mkpath(user);
    return user;
}

QStringList SavedGameFiles(const QString& name) {
    QStringList files;
    for (const QString& folder : SavedGameFolders()) {
        const QString path = NativePath(folder + name + QStringLiteral(".sav"));
        // The contains test keeps a single path when both folders lead to the same file.
        if (QFileInfo(path).isFile() && !files.contains(path)) files << path;
    }
    return files;
}

QString NewestSavedGameFile(const QStringList& files) {
    QString newest;
    QDateTime newestTime;
    for (const QString& path : files) {
        const QDateTime time = QFileInfo(path).lastModified();
        // Only a strictly later time replaces the pick, so among files of the same time the first
        // in folder order wins.
        if (newest.isEmpty() || time > newestTime) {
            newest = path;
            newestTime = time;
        }
    }
    return newest;
}

QString FindSavedGame(const QString& name) { return NewestSavedGameFile(SavedGameFiles(name)); }

QStringList ListSavedGames() {
    std::map<QString, QDateTime> newest;
    for (const QString& folder : SavedGameFolders()) {
        const QDir dir(NativePath(folder));
        if (!dir.exists()) continue;
        // Hidden files too: a game saved under a name that starts with a dot
        // is still the player's game.
        const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.sav")}, QDir::Files | QDir::Hidden);
        for (const QFileInfo& file : files) {
            const QString fileName = file.fileName();
            // A file named just ".sav" would give an empty name, so it is skipped.
            if (fileName.size() <= kExtensionLength) continue;
            const QString name = fileName.chopped(kExtensionLength);
            const QDateTime time = file.lastModified();
            auto [at, added] = newest.emplace(name, time);
            // A name found in both folders keeps the later of its times.
            if (!added && time > at->second) at->second = time;
        }
    }
    std::vector<std::pair<QString, QDateTime>> entries(newest.begin(), newest.end());
    // The file list's alphabetical order first (letter case ignored), then
    // a stable sort by time keeps it among files of the same time.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const int folded = a.first.compare(b.first, Qt::CaseInsensitive);
        // Names equal apart from letter case fall back to the case-sensitive order, so "a" and "A"
        // always come out the same way.
        return folded != 0 ? folded < 0 : a.first < b.first;
    });
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    QStringList names;
    for (const auto& entry : entries) names << entry.first;
    return names;
}

FolderWritableCheck SetFolderWritableCheck(FolderWritableCheck check) {
    return std::exchange(WritableCheck(), std::move(check));
}

namespace {

QStringList& LastListed() {
    static QStringList names;
    return names;
}

} // namespace

const QStringList& LastListedSavedGames() { return LastListed(); }

void ShowSavedGamesIn(QListWidget& list) {
    const QStringList names = ListSavedGames();
    list.clear();
    list.addItems(names);
    LastListed() = names;
}

} // namespace storyloom
