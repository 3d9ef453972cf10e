#pragma once

#include "platform/vbscript/file_operations.h"
#include "platform/vbscript/native_object.h"

#include <QString>

namespace storyloom::vbs {

// A file on disk as scripts see it (GetFile, Folder.Files). It names a
// place, not an open file: every property looks at the disk again, and a
// file that has gone since fails with 53. Path is the default member.
class FileItem : public NativeObject<FileItem> {
public:
    FileItem(Scope scope, QString nativePath) : scope_(std::move(scope)), path_(std::move(nativePath)) {}
    static const MemberTable& Members();

private:
    QString Existing() const;

    Scope scope_;
    QString path_;
};

// A folder on disk (GetFolder, CreateFolder, SubFolders); a folder that has
// gone fails with 76. The confined folder is the root: its ParentFolder is
// Nothing. Path is the default member.
class FolderItem : public NativeObject<FolderItem> {
public:
    FolderItem(Scope scope, QString nativePath) : scope_(std::move(scope)), path_(std::move(nativePath)) {}
    static const MemberTable& Members();

private:
    QString Existing() const;

    Scope scope_;
    QString path_;
};

// The files (Folder.Files) or sub-folders (Folder.SubFolders) of a folder,
// read from the disk whenever they are used, in name order ignoring case.
// Item takes a name; For Each yields File or Folder objects.
class FolderEntries : public NativeObject<FolderEntries> {
public:
    FolderEntries(Scope scope, QString nativeFolder, bool folders)
        : scope_(std::move(scope)), folder_(std::move(nativeFolder)), folders_(folders) {}
    static const MemberTable& Members();
    QString TypeName() const override;
    std::unique_ptr<Enumerator> Enumerate() override;

private:
    QStringList Names() const;
    Ref<Object> Entry(const QString& name) const;

    Scope scope_;
    QString folder_;
    bool folders_;
};

} // namespace storyloom::vbs
