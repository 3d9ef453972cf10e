#pragma once

#include "platform/vbscript/confined_paths.h"
#include "platform/vbscript/object.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace storyloom::vbs {

// What every object of one file-system object shares: the folder its paths
// are confined to and the code page of its text files, both fixed when the
// script created it.
struct FileSystemScope {
    ConfinedPaths paths;
    QByteArray codePage;
};
using Scope = std::shared_ptr<const FileSystemScope>;

// The file operations scripts reach through the file-system object and its
// File and Folder objects. Paths are script paths; failures are thrown with
// the numbers scripts test for: 53 File not found, 76 Path not found, 58 File
// already exists, 70 Permission denied, 5 for an unusable argument. The last
// component of the source of a copy, move or delete may hold the wildcards *
// and ?; the destination of a copy or move that ends in a separator, or of
// one with wildcards, is a folder.
namespace file_operations {

// The path on disk of an existing file (53) or folder (76).
QString ExistingFile(const Scope& scope, const QString& path);
QString ExistingFolder(const Scope& scope, const QString& path);

Ref<Object> CreateFolder(const Scope& scope, const QString& path);
void DeleteFiles(const Scope& scope, const QString& pathPattern, bool force);
void DeleteFolders(const Scope& scope, const QString& pathPattern, bool force);
void CopyFiles(const Scope& scope, const QString& source, const QString& destination, bool overwrite);
// Returns the path on disk of the last file moved.
QString MoveFiles(const Scope& scope, const QString& source, const QString& destination);

// iomode 1 reading, 2 writing, 8 appending; format 0 or -2 the ANSI code
// page, -1 Unicode.
Ref<Object> OpenTextFile(const Scope& scope, const QString& path, int32_t ioMode, bool create, int32_t format);
Ref<Object> CreateTextFile(const Scope& scope, const QString& path, bool overwrite, bool unicode);

} // namespace file_operations

} // namespace storyloom::vbs
