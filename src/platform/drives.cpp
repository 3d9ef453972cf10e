/*
 * Answers drive-letter questions by searching the whole list that List() gives, so each query
 * builds that list anew. The installed pointer, when set, takes the place of a function-local
 * MountedDrives.
 */
#include "platform/drives.h"

#include "platform/mounted_drives.h"

#include <algorithm>
#include <optional>

namespace storyloom {

namespace {

Drives* installed = nullptr;

std::optional<Drive> Find(const std::vector<Drive>& drives, QChar letter) {
    const auto found =
        std::find_if(drives.begin(), drives.end(), [&](const Drive& d) { return d.letter == letter.toUpper(); });
    if (found == drives.end()) return std::nullopt;
    return *found;
}

} // namespace

DriveType Drives::GetDriveType(QChar letter) const {
    const std::optional<Drive> drive = Find(List(), letter);
    return drive ? drive->type : DriveType::NoRootFolder;
}

QString Drives::FolderOf(QChar letter) const {
    const std::optional<Drive> drive = Find(List(), letter);
    return drive ? drive->folder : QString();
}

Drives& Drives::Current() {
    static MountedDrives usual;
    return installed ? *installed : usual;
}

void Drives::Install(Drives* drives) { installed = drives; }

} // namespace storyloom
