/*
 * Turns the Windows-style paths scripts write into disk paths that must stay inside one folder,
 * and takes such paths apart as text. Absolute cleans a path and checks its bounds without
 * touching the disk. Resolve builds on Absolute, matching each component against the disk while
 * ignoring case. CheckNoLinkLeadsOut then follows symbolic links to make sure the result has not
 * left the folder. Every refusal is raised as Permission denied; the path_names helpers work only
 * on text and accept both separators.
 */
#include "platform/vbscript/confined_paths.h"

#include "platform/vbscript/context.h"
#include "platform/vbscript/extension_store.h"
#include "platform/vbscript/script_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace storyloom::vbs {

void SetFileSystemFolder(Context& context, const QString& folder) {
    context.State<FileSystemFolder>().path = folder;
}

void SetFileSystemFolder(ExtensionStore& store, const QString& folder) {
    store.Get<FileSystemFolder>().path = folder;
}

namespace {

[[noreturn]] void Denied() { ThrowError(ScriptError::PermissionDenied); }

// A letter followed by a colon, as in "C:" or "c:name".
bool StartsWithDrive(const QString& path) {
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

bool CaseInsensitiveLess(const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    // Names equal ignoring case fall back to exact comparison, so "A.txt" sorts before "a.txt" and
    // the order never depends on the order of the directory listing.
    return order != 0 ? order < 0 : a < b;
}

// The entry of `folder` named `name` ignoring letter case; "" when none.
QString FindIgnoringCase(const QString& folder, const QString& name) {
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Sorting first makes the choice repeatable when several entries differ only in case: the
    // first one in that order wins.
    std::sort(entries.begin(), entries.end(), CaseInsensitiveLess);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

QString Joined(const QString& folder, const QString& name) {
    // Avoids a doubled separator when the folder is the root "/".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

ConfinedPaths::ConfinedPaths(const QString& folder) {
    // given_ is the folder made absolute and cleaned; the canonical form resolves links and is
    // empty when the folder does not exist, and given_ is then used as folder_.
    given_ = QDir::cleanPath(QDir::current().absoluteFilePath(folder.isEmpty() ? QStringLiteral(".") : folder));
    const QString canonical = QFileInfo(given_).canonicalFilePath();
    folder_ = canonical.isEmpty() ? given_ : canonical;
}

bool ConfinedPaths::Within(const QString& absolute, const QString& folder) const {
    if (folder == u'/') return absolute.startsWith(u'/');
    // The added '/' keeps "/game2" from counting as inside "/game".
    return absolute == folder || absolute.startsWith(folder + u'/');
}

QString ConfinedPaths::Absolute(const QString& scriptPath) const {
    QString path = scriptPath;
    path.replace(u'\\', u'/');
    // Drive letters ("C:\x") and network names ("\\server\x") are refused before anything else,
    // since they cannot lie under the folder.
    if (StartsWithDrive(path) || path.startsWith(QStringLiteral("//"))) Denied();
    // cleanPath folds ".." away, so with folder "/g" the path "..\x" becomes "/x" and fails the
    // check below.
    QString absolute = QDir::cleanPath(path.startsWith(u'/') ? path : Joined(folder_, path));
    // An absolute path the host handed out may name the folder the way it
    // was given rather than the way the disk resolves it.
    if (!Within(absolute, folder_) && given_ != folder_ && Within(absolute, given_))
        absolute = folder_ + absolute.mid(given_.size());
    if (!Within(absolute, folder_)) Denied();
    return absolute;
}

QString ConfinedPaths::Resolve(const QString& scriptPath) const {
    const QString absolute = Absolute(scriptPath);
    QString resolved = folder_;
    // The part below the folder, split into components: "/g/Saves/a.dat" gives "Saves" and
    // "a.dat".
    const QStringList parts = absolute.mid(folder_.size()).split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString exact = Joined(resolved, parts[i]);
        // A dangling symbolic link does not count as existing, but it is kept as written so that
        // CheckNoLinkLeadsOut sees it.
        if (QFileInfo(exact).exists() || QFileInfo(exact).isSymLink()) {
            resolved = exact;
            continue;
        }
        const QString match = FindIgnoringCase(resolved, parts[i]);
        // From the first part with no match onward nothing exists, so the rest is joined as
        // written: with only "/g/saves" on disk, "Saves\New\x.txt" resolves to
        // "/g/saves/New/x.txt".
        if (match.isEmpty()) {
            for (qsizetype j = i; j < parts.size(); ++j) resolved = Joined(resolved, parts[j]);
            break;
        }
        resolved = Joined(resolved, match);
    }
    CheckNoLinkLeadsOut(resolved);
    return resolved;
}

// A symbolic link inside the folder may point anywhere; what counts is
// where the deepest existing part of the path really is.
void ConfinedPaths::CheckNoLinkLeadsOut(const QString& nativePath) const {
    QString existing = nativePath;
    // Walks up from the full path to its deepest part that exists, never going above folder_.
    while (!QFileInfo(existing).exists() && existing.size() > folder_.size()) {
        if (QFileInfo(existing).isSymLink()) Denied(); // a link to nowhere could be created through
        existing = QFileInfo(existing).path();
    }
    const QString real = QFileInfo(existing).canonicalFilePath();
    // An empty canonical path means nothing could be resolved; otherwise the real location must
    // lie inside the folder.
    if (!real.isEmpty() && !Within(real, folder_)) Denied();
}

QString ConfinedPaths::ForScript(const QString& nativePath) {
    QString path = nativePath;
    return path.replace(u'/', u'\\');
}

// Only * (any run of characters) and ? (any one character) are wildcards;
// everything else in a pattern stands for itself.
QStringList ConfinedPaths::Matching(const QString& nativeFolder, const QString& pattern, bool folders) {
    QString expression;
    // Builds a regular expression from the pattern: "*.t?t" becomes ".*\.t.t".
    for (const QChar c : pattern)
        expression += c == u'*' ? QStringLiteral(".*") : c == u'?' ? QStringLiteral(".") : QRegularExpression::escape(c);
    // Anchored so that the whole name must match; dots in the expression also match line breaks in
    // names.
    const QRegularExpression matcher(QRegularExpression::anchoredPattern(expression),
                                     QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::DotMatchesEverythingOption);
    // Takes only files or only folders, hidden and system entries included, with "." and ".." left
    // out.
    QStringList names = QDir(nativeFolder).entryList((folders ? QDir::Dirs : QDir::Files) | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString& name) { return !matcher.match(name).hasMatch(); }),
                names.end());
    std::sort(names.begin(), names.end(), CaseInsensitiveLess);
    return names;
}

namespace path_names {

bool IsSeparator(QChar c) { return c == u'\\' || c == u'/'; }

bool HasWildcards(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

namespace {

// The path without separators at its end, but never less than one
// character ("\" stays "\").
QString WithoutTrailingSeparators(const QString& path) {
    qsizetype end = path.size();
    while (end > 1 && IsSeparator(path[end - 1])) --end;
    return path.left(end);
}

qsizetype LastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsSeparator(path[i])) return i;
    return -1;
}

bool IsDriveOnly(const QString& path) { return path.size() == 2 && StartsWithDrive(path); }

} // namespace

QString FileName(const QString& path) {
    const QString trimmed = WithoutTrailingSeparators(path);
    // The root alone has no file name.
    if (trimmed.size() == 1 && IsSeparator(trimmed[0])) return {};
    // Without a separator LastSeparator gives -1 and the whole text is the name; "C:\dir\" gives
    // "dir".
    QString name = trimmed.mid(LastSeparator(trimmed) + 1);
    if (StartsWithDrive(name)) name = name.mid(2); // "C:" or "C:name"
    return name;
}

QString BaseName(const QString& path) {
    const QString name = FileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot counts: "a.b.c" gives "a.b" here and "c" in ExtensionName, and a name
    // without a dot has no extension.
    return dot < 0 ? name : name.left(dot);
}

QString ExtensionName(const QString& path) {
    const QString name = FileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString ParentFolderName(const QString& path) {
    const QString trimmed = WithoutTrailingSeparators(path);
    const qsizetype last = LastSeparator(trimmed);
    // A path with no separator, or one that is a single character, has no parent: "name" and "\"
    // both give "".
    if (last < 0 || trimmed.size() == 1) return {};
    // "C:\a\b" is cut to "C:\a\" and its trailing separators are dropped, giving "C:\a".
    const QString parent = WithoutTrailingSeparators(trimmed.left(last + 1));
    if (parent.size() == 1 && IsSeparator(parent[0])) return parent; // "\name" -> "\"
    if (IsDriveOnly(parent)) return parent + trimmed[last]; // "C:\name" -> "C:\"
    return parent;
}

QString BuildPath(const QString& path, const QString& name) {
    if (path.isEmpty()) return name;
    // Separators at the start of the name are dropped, so "a\" + "\b" gives "a\b" and not "a\\b".
    if (IsSeparator(path.back())) {
        qsizetype start = 0;
        while (start < name.size() && IsSeparator(name[start])) ++start;
        return path + name.mid(start);
    }
    if (IsDriveOnly(path)) return path + name; // "C:" + "x" is "C:x", relative to that drive
    // A name that already starts with a separator is appended as it is; otherwise one backslash
    // joins the two, and "a" + "b" gives "a\b".
    if (!name.isEmpty() && IsSeparator(name[0])) return path + name;
    return path + u'\\' + name;
}

} // namespace path_names

} // namespace storyloom::vbs
