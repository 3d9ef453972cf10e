#include "platform/file_lookup.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace storyloom {

namespace {

DriveMapping& InstalledDriveMapping() {
    static DriveMapping mapping;
    return mapping;
}

bool StartsWithDriveLetter(const QString& path) {
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
}

// Separators mapped, drive letter replaced by its folder. Returns false when
// the drive letter has no folder.
bool MapSeparatorsAndDrive(const QString& path, QString& mapped) {
    mapped = path;
    mapped.replace(u'\\', u'/');
    if (!StartsWithDriveLetter(mapped)) return true;
    const DriveMapping& mapping = InstalledDriveMapping();
    const QString folder = mapping ? mapping(mapped[0].toUpper()) : QString();
    if (folder.isEmpty()) return false;
    QString rest = mapped.mid(2);
    if (!rest.startsWith(u'/')) rest.prepend(u'/');
    mapped = QDir::cleanPath(folder) + rest;
    return true;
}

QString JoinPath(const QString& base, const QString& name) {
    if (base.isEmpty()) return name;
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

// The entry of `folder` whose name equals `name` ignoring case ("" if none).
// Several candidates (names that differ only in case) resolve to the first in
// sorted order, so the choice does not depend on the directory's order.
QString MatchIgnoringCase(const QString& folder, const QString& name, QDir::Filters filters) {
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(filters | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

QString ResolveComponents(const QString& mapped) {
    const bool absolute = mapped.startsWith(u'/');
    const bool trailingSlash = mapped.endsWith(u'/') && mapped.size() > 1;
    const QStringList parts = mapped.split(u'/', Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString exact = JoinPath(resolved, part);
        if (part == u"." || part == u".." || QFileInfo::exists(exact)) {
            resolved = exact;
            continue;
        }
        const QString match = MatchIgnoringCase(resolved, part, QDir::AllEntries | QDir::NoDotAndDotDot);
        if (match.isEmpty()) {
            // Nothing on disk: keep the rest as written, so that messages
            // still show the name the game asked for.
            for (qsizetype j = i; j < parts.size(); ++j) resolved = JoinPath(resolved, parts[j]);
            break;
        }
        resolved = JoinPath(resolved, match);
    }
    if (trailingSlash && !resolved.endsWith(u'/')) resolved += u'/';
    return resolved;
}

bool HasWildcards(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

// Windows wildcards: * any run of characters, ? any one character; "*.*"
// matches every name, with or without a point.
bool WildcardMatches(QStringView pattern, QStringView name) {
    if (pattern == u"*.*") return true;
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

} // namespace

QString NativePath(const QString& path) {
    QString mapped;
    if (!MapSeparatorsAndDrive(path, mapped)) return mapped;
    if (mapped.isEmpty() || QFileInfo::exists(mapped)) return mapped;
    return ResolveComponents(mapped);
}

void SetDriveMapping(DriveMapping mapping) { InstalledDriveMapping() = std::move(mapping); }

namespace {

// The folder a search looks in and the pattern of its last component;
// false when the path is unusable or the folder does not exist.
bool SplitSearch(const QString& path, QString& folder, QString& pattern) {
    QString mapped;
    if (path.isEmpty() || !MapSeparatorsAndDrive(path, mapped)) return false;
    const qsizetype slash = mapped.lastIndexOf(u'/');
    const QString folderPart = slash < 0 ? QString() : mapped.left(slash + 1);
    pattern = mapped.mid(slash + 1);
    if (pattern.isEmpty()) pattern = QStringLiteral("*");
    folder = folderPart.isEmpty() ? QString() : ResolveComponents(folderPart);
    return folder.isEmpty() || QFileInfo(folder).isDir();
}

QStringList Matching(const QString& folder, const QString& pattern, QDir::Filters filters) {
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QStringList matches;
    for (const QString& entry : dir.entryList(filters, QDir::Name | QDir::IgnoreCase))
        if (WildcardMatches(pattern, entry)) matches << entry;
    return matches;
}

} // namespace

QString SafeDir(const QString& path) {
    QString folder, pattern;
    if (!SplitSearch(path, folder, pattern)) return {};
    if (!HasWildcards(pattern)) {
        if (QFileInfo(JoinPath(folder, pattern)).isFile()) return pattern;
        return MatchIgnoringCase(folder, pattern, QDir::Files);
    }
    const QStringList files = Matching(folder, pattern, QDir::Files | QDir::Hidden | QDir::System);
    return files.isEmpty() ? QString() : files.first();
}

QStringList DirMatches(const QString& path, bool withHidden, bool withFolders) {
    QString folder, pattern;
    if (!SplitSearch(path, folder, pattern)) return {};
    QDir::Filters filters = QDir::Files | QDir::System;
    if (withHidden) filters |= QDir::Hidden;
    if (withFolders) filters |= QDir::Dirs;
    QStringList matches = Matching(folder, pattern, filters);
    // A name without wildcards written in another letter case finds the
    // entry as it is on disk; the one written exactly comes first.
    if (!HasWildcards(pattern)) {
        const qsizetype exact = matches.indexOf(pattern);
        if (exact > 0) matches.move(exact, 0);
    }
    return matches;
}

bool FileExists(const QString& path) { return !SafeDir(path).isEmpty(); }

} // namespace storyloom
