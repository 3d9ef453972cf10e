/*
 * Implements the File, Folder, Files and Folders objects scripts get from the file-system object.
 * Each item holds its scope and a native path, and each member re-checks through Existing() that
 * the entry is still there before using it. Changes are handed to file_operations with the path
 * converted back to script form by ConfinedPaths::ForScript, so they pass the same checks as the
 * file-system object's own methods. FolderEntries reads the folder listing again on each use and
 * makes File or Folder items on demand.
 */
#include "platform/vbscript/file_system_items.h"

#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/date_time.h"
#include "platform/vbscript/script_error.h"
#include "platform/vbscript/snapshot_enumerator.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace storyloom::vbs {

namespace {

// File attributes as scripts test them.
constexpr int32_t kReadOnly = 1;
// Attribute bits are summed, so a read-only folder reports 17.
constexpr int32_t kDirectory = 16;
constexpr int32_t kArchive = 32;

// The time is converted to local time and cut to whole seconds before it becomes a serial.
Variant DateOf(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    DateParts parts;
    parts.year = local.date().year();
    parts.month = local.date().month();
    parts.day = local.date().day();
    parts.hour = local.time().hour();
    parts.minute = local.time().minute();
    parts.second = local.time().second();
    return Variant::Date(SerialFromParts(parts));
}

// Sizes are Longs while they fit and Doubles beyond.
Variant SizeOf(qint64 bytes) {
    // A size of 3,000,000,000 bytes exceeds 2,147,483,647, so it is returned as a Double.
    if (bytes <= std::numeric_limits<int32_t>::max()) return Variant::Long(static_cast<int32_t>(bytes));
    return Variant::Double(static_cast<double>(bytes));
}

QDateTime CreationTime(const QFileInfo& info) {
    // Where the file system does not record a creation time, the birth time is invalid and the
    // last modification time is used instead.
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

// A name for an entry of a folder: no separators, no wildcards.
QString EntryName(const Variant& value) {
    const QString name = ToString(value);
    // Any of these fails with 5: empty, "." or "..", wildcards, or either slash.
    if (name.isEmpty() || name == u'.' || name == QStringLiteral("..") || path_names::HasWildcards(name) ||
        name.contains(u'\\') || name.contains(u'/'))
        ThrowInvalidArgument();
    return name;
}

QString ParentPath(const Scope& scope, const QString& nativePath) {
    // The scope's own folder has no parent here, so the result is an empty string, which
    // ParentFolder turns into Nothing.
    return scope->paths.IsFolder(nativePath) ? QString() : QFileInfo(nativePath).path();
}

qint64 FolderSize(const QString& folder) {
    qint64 total = 0;
    // Walks every subfolder and counts hidden and system files too; only file sizes are added up.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace

QString FileItem::Existing() const {
    // The file may have gone since the object was made, in which case every member fails with 53.
    if (!QFileInfo(path_).isFile()) ThrowError(ScriptError::FileNotFound);
    return path_;
}

const MemberTable& FileItem::Members() {
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("File"));
        t.Property(
            QStringLiteral("Name"), [](Object& self, Args) { return Variant(QFileInfo(Of(self).Existing()).fileName()); },
            // Renames the file in its folder.
            [](Object& self, Args, const Variant& value) {
                FileItem& f = Of(self);
                const QString name = EntryName(value);
                const QString target = QFileInfo(f.Existing()).path() + u'/' + name;
                // Renaming to the current name does nothing.
                if (target == f.path_) return;
                // An existing target differing only in case is the same file on a case-insensitive
                // disk, so a case-only rename such as "a.txt" to "A.TXT" is allowed.
                if (QFileInfo::exists(target) && target.compare(f.path_, Qt::CaseInsensitive) != 0)
                    ThrowError(ScriptError::FileAlreadyExists);
                if (!QFile::rename(f.path_, target)) ThrowError(ScriptError::PermissionDenied);
                // path_ follows the new name so later members find the file.
                f.path_ = target;
            });
        t.Property(QStringLiteral("Path"),
                   [](Object& self, Args) { return Variant(ConfinedPaths::ForScript(Of(self).Existing())); });
        t.Property(QStringLiteral("Size"),
                   [](Object& self, Args) { return SizeOf(QFileInfo(Of(self).Existing()).size()); });
        t.Property(QStringLiteral("DateLastModified"),
                   [](Object& self, Args) { return DateOf(QFileInfo(Of(self).Existing()).lastModified()); });
        t.Property(QStringLiteral("DateCreated"),
                   [](Object& self, Args) { return DateOf(CreationTime(QFileInfo(Of(self).Existing()))); });
        t.Property(QStringLiteral("DateLastAccessed"),
                   [](Object& self, Args) { return DateOf(QFileInfo(Of(self).Existing()).lastRead()); });
        t.Property(QStringLiteral("Attributes"), [](Object& self, Args) {
            // A file always carries the Archive bit, so a read-only file reports 33.
            return Variant::Long(kArchive | (QFileInfo(Of(self).Existing()).isWritable() ? 0 : kReadOnly));
        });
        t.ObjectProperty(
            QStringLiteral("ParentFolder"),
            [](Object& self, Args) {
                FileItem& f = Of(self);
                // Each read makes a new Folder object.
                return Variant(Ref<Object>(MakeRef<FolderItem>(f.scope_, QFileInfo(f.Existing()).path())));
            },
            {});
        t.Method(QStringLiteral("Delete"), 0, 1, [](Object& self, Args args) {
            FileItem& f = Of(self);
            // force defaults to false, so a read-only file fails with 70 unless it is passed.
            file_operations::DeleteFiles(f.scope_, ConfinedPaths::ForScript(f.Existing()), BooleanOr(args, 0, false));
            return Variant();
        });
        t.Method(QStringLiteral("Copy"), 1, 2, [](Object& self, Args args) {
            FileItem& f = Of(self);
            file_operations::CopyFiles(f.scope_, ConfinedPaths::ForScript(f.Existing()), ToString(args[0]),
                                       BooleanOr(args, 1, true));
            return Variant();
        });
        t.Method(QStringLiteral("Move"), 1, 1, [](Object& self, Args args) {
            FileItem& f = Of(self);
            // path_ takes the returned target so the object keeps pointing at the moved file.
            f.path_ = file_operations::MoveFiles(f.scope_, ConfinedPaths::ForScript(f.Existing()), ToString(args[0]));
            return Variant();
        });
        t.Method(QStringLiteral("OpenAsTextStream"), 0, 2, [](Object& self, Args args) {
            FileItem& f = Of(self);
            return Variant(file_operations::OpenTextFile(f.scope_, ConfinedPaths::ForScript(f.Existing()),
                                                         LongOr(args, 0, 1), false, LongOr(args, 1, 0)));
        });
        t.Default(QStringLiteral("Path"));
        return t;
    }();
    return table;
}

QString FolderItem::Existing() const {
    if (!QFileInfo(path_).isDir()) ThrowError(ScriptError::PathNotFound);
    return path_;
}

const MemberTable& FolderItem::Members() {
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("Folder"));
        // Folder.Name has no setter.
        t.Property(QStringLiteral("Name"),
                   [](Object& self, Args) { return Variant(QFileInfo(Of(self).Existing()).fileName()); });
        t.Property(QStringLiteral("Path"),
                   [](Object& self, Args) { return Variant(ConfinedPaths::ForScript(Of(self).Existing())); });
        t.Property(QStringLiteral("Size"), [](Object& self, Args) { return SizeOf(FolderSize(Of(self).Existing())); });
        t.Property(QStringLiteral("DateLastModified"),
                   [](Object& self, Args) { return DateOf(QFileInfo(Of(self).Existing()).lastModified()); });
        t.Property(QStringLiteral("DateCreated"),
                   [](Object& self, Args) { return DateOf(CreationTime(QFileInfo(Of(self).Existing()))); });
        t.Property(QStringLiteral("Attributes"), [](Object& self, Args) {
            return Variant::Long(kDirectory | (QFileInfo(Of(self).Existing()).isWritable() ? 0 : kReadOnly));
        });
        t.Property(QStringLiteral("IsRootFolder"), [](Object& self, Args) {
            FolderItem& f = Of(self);
            // True only for the folder the scope confines paths to.
            return Variant::Boolean(f.scope_->paths.IsFolder(f.Existing()));
        });
        t.ObjectProperty(
            QStringLiteral("ParentFolder"),
            [](Object& self, Args) {
                FolderItem& f = Of(self);
                const QString parent = ParentPath(f.scope_, f.Existing());
                if (parent.isEmpty()) return Variant::Nothing();
                return Variant(Ref<Object>(MakeRef<FolderItem>(f.scope_, parent)));
            },
            {});
        t.ObjectProperty(
            QStringLiteral("Files"),
            [](Object& self, Args) {
                FolderItem& f = Of(self);
                // The collection only keeps the folder's path; its names are read again on each
                // use.
                return Variant(Ref<Object>(MakeRef<FolderEntries>(f.scope_, f.Existing(), false)));
            },
            {});
        t.ObjectProperty(
            QStringLiteral("SubFolders"),
            [](Object& self, Args) {
                FolderItem& f = Of(self);
                return Variant(Ref<Object>(MakeRef<FolderEntries>(f.scope_, f.Existing(), true)));
            },
            {});
        t.Method(QStringLiteral("Delete"), 0, 1, [](Object& self, Args args) {
            FolderItem& f = Of(self);
            // Goes through DeleteFolders, so deleting the scope's own folder fails with 70.
            file_operations::DeleteFolders(f.scope_, ConfinedPaths::ForScript(f.Existing()), BooleanOr(args, 0, false));
            return Variant();
        });
        t.Method(QStringLiteral("CreateTextFile"), 1, 3, [](Object& self, Args args) {
            FolderItem& f = Of(self);
            // The name is checked by EntryName and joined with a backslash to the script path, so
            // it resolves as a child of this folder.
            const QString path = ConfinedPaths::ForScript(f.Existing()) + u'\\' + EntryName(args[0]);
            return Variant(
                file_operations::CreateTextFile(f.scope_, path, BooleanOr(args, 1, true), BooleanOr(args, 2, false)));
        });
        t.Default(QStringLiteral("Path"));
        return t;
    }();
    return table;
}

QString FolderEntries::TypeName() const { return folders_ ? QStringLiteral("Folders") : QStringLiteral("Files"); }

QStringList FolderEntries::Names() const {
    // A folder deleted after the collection was made fails with 76.
    if (!QFileInfo(folder_).isDir()) ThrowError(ScriptError::PathNotFound);
    return ConfinedPaths::Matching(folder_, QStringLiteral("*"), folders_);
}

Ref<Object> FolderEntries::Entry(const QString& name) const {
    // Joins with '/' because folder_ is a native path.
    const QString path = folder_ + u'/' + name;
    if (folders_) return MakeRef<FolderItem>(scope_, path);
    return MakeRef<FileItem>(scope_, path);
}

std::unique_ptr<Enumerator> FolderEntries::Enumerate() {
    std::vector<Variant> entries;
    // Items are made at the start of For Each, so changes on disk during the loop do not affect
    // it.
    for (const QString& name : Names()) entries.emplace_back(Entry(name));
    return std::make_unique<SnapshotEnumerator>(std::move(entries));
}

const MemberTable& FolderEntries::Members() {
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("Files"));
        t.Property(QStringLiteral("Count"),
                   [](Object& self, Args) { return Variant::Long(static_cast<int32_t>(Of(self).Names().size())); });
        t.Property(
            QStringLiteral("Item"),
            [](Object& self, Args args) {
                FolderEntries& e = Of(self);
                const QString wanted = EntryName(args[0]);
                for (const QString& name : e.Names())
                    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return Variant(e.Entry(name));
                ThrowError(e.folders_ ? ScriptError::PathNotFound : ScriptError::FileNotFound);
            },
            {}, 1);
        // Folders.Add makes a new sub-folder.
        t.Method(QStringLiteral("Add"), 1, 1, [](Object& self, Args args) {
            FolderEntries& e = Of(self);
            // Only Folders can add; Add on a Files collection reports an unsupported member.
            if (!e.folders_) ThrowError(ScriptError::ObjectDoesNotSupportMember);
            const QString path = ConfinedPaths::ForScript(e.folder_) + u'\\' + EntryName(args[0]);
            return Variant(file_operations::CreateFolder(e.scope_, path));
        });
        t.Default(QStringLiteral("Item"));
        return t;
    }();
    return table;
}

} // namespace storyloom::vbs
