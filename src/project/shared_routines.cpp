#include "project/shared_routines.h"

#include "platform/file_lookup.h"

#include <QFile>
#include <QFileInfo>

namespace storyloom {

void DeleteFileIfExists(const QString& path) {
    // Only the one file named: a name with wildcards deletes nothing.
    const QString native = NativePath(path);
    if (QFileInfo(native).isFile()) QFile::remove(native);
}

} // namespace storyloom
