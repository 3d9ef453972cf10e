/*
 * Carries out the file-system object's file and folder operations on paths that are resolved
 * through the scope's ConfinedPaths. Sources expands a path or a wildcard pattern into the entries
 * on disk. IntoFolder and Target then decide where each source goes for copy and move. Every
 * failure is thrown as the script error number that the header lists, and the text-file functions
 * return TextStream objects bound to the scope's code page.
 */
#include "platform/vbscript/file_operations.h"

#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/file_system_items.h"
#include "platform/vbscript/script_error.h"
#include "platform/vbscript/text_stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace storyloom::vbs::file_operations {

namespace {

// These are the format codes of OpenTextFile; only kFormatUnicode turns Unicode on.
constexpr int32_t kFormatAnsi = 0;
constexpr int32_t kFormatUnicode = -1;
constexpr int32_t kFormatDefault = -2;

QString Resolve(const Scope& scope, const QString& path) {
    // An empty path is an unusable argument (5) before any resolution.
    if (path.isEmpty()) ThrowInvalidArgument();
    return scope->paths.Resolve(path);
}

bool EndsWithSeparator(const QString& path) { return !path.isEmpty() && path_names::IsSeparator(path.back()); }

// Returns the folder part of a native path, the folder that must exist before a new entry can be
// made in it.
QString ParentOnDisk(const QString& nativePath) { return QFileInfo(nativePath).path(); }

void RequireParentFolder(const QString& nativePath) {
    if (!QFileInfo(ParentOnDisk(nativePath)).isDir()) ThrowError(ScriptError::PathNotFound);
}

// The entries a source names: every match of a wildcard pattern, or the one
// path named. None is "File not found" (53) for files and "Path not found"
// (76) for folders.
QStringList Sources(const Scope& scope, const QString& pathPattern, bool folders) {
    const int32_t missing = folders ? ScriptError::PathNotFound : ScriptError::FileNotFound;
    const QString pattern = path_names::FileName(pathPattern);
    // Wildcards are looked for only in the last component, so "data\*.txt" has the pattern "*.txt"
    // inside the folder "data".
    if (!path_names::HasWildcards(pattern)) {
        const QString native = Resolve(scope, pathPattern);
        const QFileInfo info(native);
        if (folders ? !info.isDir() : !info.isFile()) ThrowError(missing);
        return {native};
    }
    const QString parentPath = path_names::ParentFolderName(pathPattern);
    // A pattern with no folder part, such as "*.txt", is matched in the folder that "." resolves
    // to.
    const QString folder = Resolve(scope, parentPath.isEmpty() ? QStringLiteral(".") : parentPath);
    if (!QFileInfo(folder).isDir()) ThrowError(ScriptError::PathNotFound);
    QStringList found;
    // Matching returns bare names, so each one is joined back to the resolved folder.
    for (const QString& name : ConfinedPaths::Matching(folder, pattern, folders)) found << folder + u'/' + name;
    if (found.isEmpty()) ThrowError(missing);
    return found;
}

// A file counts as read-only when the process cannot write to it.
bool IsReadOnly(const QString& nativePath) { return !QFileInfo(nativePath).isWritable(); }

// Where each source goes: into the destination folder, or (one source) to
// the destination path itself, which must not be a folder.
QString Target(const Scope& scope, const QString& source, const QString& destination, bool intoFolder) {
    if (intoFolder) {
        const QString folder = Resolve(scope, destination);
        if (!QFileInfo(folder).isDir()) ThrowError(ScriptError::PathNotFound);
        return folder + u'/' + QFileInfo(source).fileName();
    }
    const QString target = Resolve(scope, destination);
    // When the destination names an existing folder but the copy or move is not into a folder, the
    // call fails with 70 rather than using that folder.
    if (QFileInfo(target).isDir()) ThrowError(ScriptError::PermissionDenied);
    RequireParentFolder(target);
    return target;
}

bool IntoFolder(const QString& source, const QString& destination) {
    // For example, "a.txt" to "backup\" and "*.txt" to "backup" both go into the folder, while
    // "a.txt" to "b.txt" goes to that path.
    return EndsWithSeparator(destination) || path_names::HasWildcards(path_names::FileName(source));
}

} // namespace

QString ExistingFile(const Scope& scope, const QString& path) {
    const QString native = Resolve(scope, path);
    if (!QFileInfo(native).isFile()) ThrowError(ScriptError::FileNotFound);
    return native;
}

QString ExistingFolder(const Scope& scope, const QString& path) {
    const QString native = Resolve(scope, path);
    if (!QFileInfo(native).isDir()) ThrowError(ScriptError::PathNotFound);
    return native;
}

Ref<Object> CreateFolder(const Scope& scope, const QString& path) {
    const QString native = Resolve(scope, path);
    // Any existing entry, file or folder, is 58.
    if (QFileInfo::exists(native)) ThrowError(ScriptError::FileAlreadyExists);
    RequireParentFolder(native);
    // mkdir makes one level only. The parent was checked above, so a failure here is reported as
    // 70.
    if (!QDir().mkdir(native)) ThrowError(ScriptError::PermissionDenied);
    return MakeRef<FolderItem>(scope, native);
}

void DeleteFiles(const Scope& scope, const QString& pathPattern, bool force) {
    const QStringList files = Sources(scope, pathPattern, false);
    // Every match is checked before any is removed, so without force a single read-only file stops
    // the delete before anything is lost.
    for (const QString& file : files)
        if (IsReadOnly(file) && !force) ThrowError(ScriptError::PermissionDenied);
    for (const QString& file : files) {
        // With force, owner write permission is added first so that read-only files can be
        // removed.
        if (force) QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
        if (!QFile::remove(file)) ThrowError(ScriptError::PermissionDenied);
    }
}

// The game's folder itself is never deleted: without it nothing would be
// left to play.
void DeleteFolders(const Scope& scope, const QString& pathPattern, bool /*force*/) {
    const QStringList folders = Sources(scope, pathPattern, true);
    // All matches are checked before any removal, so a pattern that includes the scope's own
    // folder removes nothing.
    for (const QString& folder : folders)
        if (scope->paths.IsFolder(folder)) ThrowError(ScriptError::PermissionDenied);
    for (const QString& folder : folders)
        if (!QDir(folder).removeRecursively()) ThrowError(ScriptError::PermissionDenied);
}

void CopyFiles(const Scope& scope, const QString& source, const QString& destination, bool overwrite) {
    const bool intoFolder = IntoFolder(source, destination);
    for (const QString& file : Sources(scope, source, false)) {
        const QString target = Target(scope, file, destination, intoFolder);
        // Copying a file onto itself, found by comparing canonical paths, fails with 70 before the
        // target could be removed.
        if (QFileInfo(target).canonicalFilePath() == QFileInfo(file).canonicalFilePath())
            ThrowError(ScriptError::PermissionDenied);
        if (QFileInfo::exists(target)) {
            if (!overwrite) ThrowError(ScriptError::FileAlreadyExists);
            // Overwrite still fails with 70 when the target is read-only.
            if (IsReadOnly(target) || !QFile::remove(target)) ThrowError(ScriptError::PermissionDenied);
        }
        if (!QFile::copy(file, target)) ThrowError(ScriptError::PermissionDenied);
    }
}

QString MoveFiles(const Scope& scope, const QString& source, const QString& destination) {
    const bool intoFolder = IntoFolder(source, destination);
    QString last;
    for (const QString& file : Sources(scope, source, false)) {
        const QString target = Target(scope, file, destination, intoFolder);
        // Move never overwrites. Files moved before a failure stay moved.
        if (QFileInfo::exists(target)) ThrowError(ScriptError::FileAlreadyExists);
        if (!QFile::rename(file, target)) ThrowError(ScriptError::PermissionDenied);
        last = target;
    }
    // Sources throws when nothing matches, so on return at least one file has moved and last names
    // where it went.
    return last;
}

Ref<Object> OpenTextFile(const Scope& scope, const QString& path, int32_t ioMode, bool create, int32_t format) {
    if (ioMode != int32_t(TextStream::Mode::Reading) && ioMode != int32_t(TextStream::Mode::Writing) &&
        ioMode != int32_t(TextStream::Mode::Appending))
        ThrowInvalidArgument();
    if (format != kFormatAnsi && format != kFormatUnicode && format != kFormatDefault) ThrowInvalidArgument();
    const auto mode = static_cast<TextStream::Mode>(ioMode);
    const QString native = Resolve(scope, path);
    const QFileInfo info(native);
    // A folder cannot be opened as a text file.
    if (info.isDir()) ThrowError(ScriptError::PermissionDenied);
    if (!info.exists()) {
        // A missing parent is reported as 76 before the 53 for a missing file, even when reading.
        RequireParentFolder(native);
        if (mode == TextStream::Mode::Reading || !create) ThrowError(ScriptError::FileNotFound);
    }
    return MakeRef<TextStream>(native, mode, format == kFormatUnicode, scope->codePage);
}

Ref<Object> CreateTextFile(const Scope& scope, const QString& path, bool overwrite, bool unicode) {
    const QString native = Resolve(scope, path);
    const QFileInfo info(native);
    // The existence check comes before the folder check, so an existing folder gives 58 without
    // overwrite and 70 with it.
    if (info.exists() && !overwrite) ThrowError(ScriptError::FileAlreadyExists);
    if (info.isDir()) ThrowError(ScriptError::PermissionDenied);
    RequireParentFolder(native);
    return MakeRef<TextStream>(native, TextStream::Mode::Writing, unicode, scope->codePage);
}

} // namespace storyloom::vbs::file_operations
