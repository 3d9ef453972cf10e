#pragma once

#include "platform/vbscript/file_operations.h"
#include "platform/vbscript/native_object.h"

namespace storyloom::vbs {

// Scripting.FileSystemObject: files, folders and text files for scripts,
// confined to the folder the host set with SetFileSystemFolder (the game's
// folder), fixed when the object is created. Paths are written the Windows
// way and resolved ignoring letter case; paths handed back use backslashes.
// The path-name functions (GetFileName, BuildPath, ...) only work on the
// text and accept any path.
class FileSystemObject : public NativeObject<FileSystemObject> {
public:
    explicit FileSystemObject(Scope scope) : scope_(std::move(scope)) {}
    static const MemberTable& Members();

private:
    Scope scope_;
};

} // namespace storyloom::vbs
