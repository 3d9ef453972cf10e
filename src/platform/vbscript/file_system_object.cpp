/*
 * Builds the member table of Scripting.FileSystemObject once and registers the ProgId whose
 * factory makes each new instance. Every method unpacks its script arguments, filling omitted ones
 * with fixed defaults through BooleanOr and LongOr. It then hands them, with the object's scope,
 * to the file_operations functions, which do the disk work. The scope is made per object from the
 * engine's FileSystemFolder and AnsiCodePage state at creation, so changing that state later
 * leaves existing objects on their old folder and code page. GetFileName through BuildPath use
 * only the text of their arguments.
 */
#include "platform/vbscript/file_system_object.h"

#include "platform/vbscript/ansi_code_page.h"
#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/context.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/file_system_items.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/script_error.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace storyloom::vbs {

namespace {

using Text = QString (*)(const QString&);

// A member that only looks at the text of its path argument.
MemberTable::Reader PathText(Text function) {
    // The function pointer is captured by value and the object is ignored, so these members read
    // nothing from the object's scope.
    return [function](Object&, Args args) { return Variant(function(ToString(args[0]))); };
}

// FileExists and FolderExists answer False for an empty path; any other
// path must lie inside the folder.
bool Exists(const Scope& scope, const Variant& path, bool folder) {
    const QString text = ToString(path);
    if (text.isEmpty()) return false;
    const QFileInfo info(scope->paths.Resolve(text));
    // isDir and isFile are both false for a missing entry, so FileExists on a folder's path, or
    // FolderExists on a file's, answers False.
    return folder ? info.isDir() : info.isFile();
}

} // namespace

const MemberTable& FileSystemObject::Members() {
    // The lambda runs once, on the first call; every later call and every FileSystemObject share
    // the same table.
    static const MemberTable table = [] {
        using namespace file_operations;
        MemberTable t(QStringLiteral("FileSystemObject"));
        t.Method(QStringLiteral("FileExists"), 1, 1, [](Object& self, Args args) {
            return Variant::Boolean(Exists(Of(self).scope_, args[0], false));
        });
        t.Method(QStringLiteral("FolderExists"), 1, 1, [](Object& self, Args args) {
            return Variant::Boolean(Exists(Of(self).scope_, args[0], true));
        });
        t.Method(QStringLiteral("GetFile"), 1, 1, [](Object& self, Args args) {
            const Scope& scope = Of(self).scope_;
            return Variant(Ref<Object>(MakeRef<FileItem>(scope, ExistingFile(scope, ToString(args[0])))));
        });
        t.Method(QStringLiteral("GetFolder"), 1, 1, [](Object& self, Args args) {
            const Scope& scope = Of(self).scope_;
            return Variant(Ref<Object>(MakeRef<FolderItem>(scope, ExistingFolder(scope, ToString(args[0])))));
        });
        t.Method(QStringLiteral("CreateFolder"), 1, 1, [](Object& self, Args args) {
            return Variant(CreateFolder(Of(self).scope_, ToString(args[0])));
        });
        t.Method(QStringLiteral("DeleteFile"), 1, 2, [](Object& self, Args args) {
            // The second argument of DeleteFile and DeleteFolder is False when omitted.
            DeleteFiles(Of(self).scope_, ToString(args[0]), BooleanOr(args, 1, false));
            return Variant();
        });
        t.Method(QStringLiteral("DeleteFolder"), 1, 2, [](Object& self, Args args) {
            DeleteFolders(Of(self).scope_, ToString(args[0]), BooleanOr(args, 1, false));
            return Variant();
        });
        t.Method(QStringLiteral("CopyFile"), 2, 3, [](Object& self, Args args) {
            // CopyFile overwrites by default: an omitted third argument is True.
            CopyFiles(Of(self).scope_, ToString(args[0]), ToString(args[1]), BooleanOr(args, 2, true));
            return Variant();
        });
        t.Method(QStringLiteral("MoveFile"), 2, 2, [](Object& self, Args args) {
            MoveFiles(Of(self).scope_, ToString(args[0]), ToString(args[1]));
            return Variant();
        });
        t.Method(QStringLiteral("OpenTextFile"), 1, 4, [](Object& self, Args args) {
            // Omitted OpenTextFile arguments become 1, False and 0, in argument order.
            return Variant(OpenTextFile(Of(self).scope_, ToString(args[0]), LongOr(args, 1, 1), BooleanOr(args, 2, false),
                                        LongOr(args, 3, 0)));
        });
        t.Method(QStringLiteral("CreateTextFile"), 1, 3, [](Object& self, Args args) {
            // Omitted CreateTextFile arguments become True and False.
            return Variant(CreateTextFile(Of(self).scope_, ToString(args[0]), BooleanOr(args, 1, true),
                                          BooleanOr(args, 2, false)));
        });
        t.Method(QStringLiteral("GetFileName"), 1, 1, PathText(path_names::FileName));
        t.Method(QStringLiteral("GetBaseName"), 1, 1, PathText(path_names::BaseName));
        t.Method(QStringLiteral("GetExtensionName"), 1, 1, PathText(path_names::ExtensionName));
        t.Method(QStringLiteral("GetParentFolderName"), 1, 1, PathText(path_names::ParentFolderName));
        t.Method(QStringLiteral("BuildPath"), 2, 2, [](Object&, Args args) {
            return Variant(path_names::BuildPath(ToString(args[0]), ToString(args[1])));
        });
        t.Method(QStringLiteral("GetAbsolutePathName"), 1, 1, [](Object& self, Args args) {
            // Absolute resolves against the confined paths; ForScript turns the result back into
            // the form scripts see.
            return Variant(ConfinedPaths::ForScript(Of(self).scope_->paths.Absolute(ToString(args[0]))));
        });
        t.Method(QStringLiteral("GetTempName"), 0, 0, [](Object&, Args) {
            // bounded(0x100000u) yields 0 to 0xFFFFF, never more than five hex digits, and
            // rightJustified pads to five: 0xA3 gives rad000A3.tmp. The name is only made up and
            // is not checked against the disk.
            const quint32 number = QRandomGenerator::global()->bounded(0x100000u);
            return Variant(QStringLiteral("rad") + QString::number(number, 16).toUpper().rightJustified(5, u'0') +
                           QStringLiteral(".tmp"));
        });
        return t;
    }();
    return table;
}

void AddFileSystemObjectClass(BuiltinTable& table) {
    table.AddProgId(QStringLiteral("Scripting.FileSystemObject"), [](Context& context) -> Ref<Object> {
        // The folder and code-page name are read from the engine state now, when CreateObject asks
        // for the object, and stay fixed for this object.
        auto scope = std::make_shared<FileSystemScope>(FileSystemScope{
            ConfinedPaths(context.State<FileSystemFolder>().path), context.State<AnsiCodePage>().name});
        return MakeRef<FileSystemObject>(std::move(scope));
    });
}

} // namespace storyloom::vbs
