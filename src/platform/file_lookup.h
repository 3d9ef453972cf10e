#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace storyloom {

// Project files and scripts name files the Windows way: backslashes, any
// letter case, sometimes a drive letter. Every file the player opens goes
// through NativePath first, so that a game whose files were copied to this
// case-sensitive file system with other letter cases still plays.

// The path of the file on this disk: backslashes become slashes, a drive
// letter becomes the folder the drive mapping gives for it, and every
// component that does not exist as written is matched against its folder
// ignoring letter case. Never fails: from the first component that matches
// nothing on, the rest is kept as written.
QString NativePath(const QString& path);

// The folder a drive letter stands for ("" when the letter is not mapped).
using DriveMapping = std::function<QString(QChar letter)>;
// Installs the mapping of drive letters (used for games on several discs);
// an empty function removes it, and then paths with a drive letter match
// nothing.
void SetDriveMapping(DriveMapping mapping);

// The on-disk name of the first file (not folder) that matches the last
// component of the path, wildcards * and ? allowed, letter case ignored; ""
// when nothing matches or the path is unusable. Never throws.
QString SafeDir(const QString& path);

// Every entry of the folder that matches the last component of the path, in
// the order a listing shows them (letter case ignored): files, dot-files
// only with `withHidden`, folders (with "." and "..") only with
// `withFolders`. A path ending in a separator lists the whole folder. Empty
// when nothing matches or the path is unusable. Never throws.
QStringList DirMatches(const QString& path, bool withHidden, bool withFolders);

// A file exists when SafeDir finds it.
bool FileExists(const QString& path);

} // namespace storyloom
