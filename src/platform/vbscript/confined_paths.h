#pragma once

#include <QString>
#include <QStringList>

namespace storyloom::vbs {

class Context;
class ExtensionStore;

// The folder scripts' file operations are confined to, kept per engine.
// The host sets it to the game's folder; while it is empty the current
// directory at the time a file-system object is created is used.
struct FileSystemFolder {
    QString path;
};
void SetFileSystemFolder(Context& context, const QString& folder);
void SetFileSystemFolder(ExtensionStore& store, const QString& folder);

// Turns the paths scripts give (Windows style: backslashes, any letter
// case) into paths on this disk inside one folder, and back. A path that
// leads outside the folder, by "..", by a drive letter, a network name or a
// symbolic link, fails with Permission denied (70): scripts come with the
// game and must not reach the player's other files.
class ConfinedPaths {
public:
    // `folder` may be relative (to the current directory) or empty (the
    // current directory).
    explicit ConfinedPaths(const QString& folder);

    // The path on disk. Relative paths start at the folder; every component
    // that does not exist as written is matched ignoring letter case, and
    // from the first one that matches nothing on the rest is kept as written
    // (a file about to be created).
    QString Resolve(const QString& scriptPath) const;
    // The absolute path as written, only cleaned of "." and "..": what the
    // script would see, without looking at the disk.
    QString Absolute(const QString& scriptPath) const;
    // A path on disk the way scripts write paths: with backslashes.
    static QString ForScript(const QString& nativePath);

    const QString& Folder() const { return folder_; }
    bool IsFolder(const QString& nativePath) const { return nativePath == folder_; }
    // The entries of a folder on disk whose names match a pattern with the
    // wildcards * and ?, ignoring letter case, sorted the same way.
    static QStringList Matching(const QString& nativeFolder, const QString& pattern, bool folders);

private:
    bool Within(const QString& absolute, const QString& folder) const;
    void CheckNoLinkLeadsOut(const QString& nativePath) const;

    QString folder_; // canonical, without a trailing separator (except "/")
    QString given_;  // the folder as given, made absolute and cleaned
};

// Windows path names taken apart as text, '\' and '/' both separators;
// nothing here looks at the disk.
namespace path_names {
bool IsSeparator(QChar c);
bool HasWildcards(const QString& name);
QString FileName(const QString& path);
QString BaseName(const QString& path);
QString ExtensionName(const QString& path);
QString ParentFolderName(const QString& path);
QString BuildPath(const QString& path, const QString& name);
} // namespace path_names

} // namespace storyloom::vbs
