/*
 * Turns the player's chosen folders and the machine's mounted volumes into lettered drives. List()
 * reads the chosen folders from the settings store and the current mounts from Qt.
 * AssignDriveLetters then gives the chosen folders their own letters first, and hands the free
 * letters from D to V to discs and removable-media mounts in the order of their folders.
 * ChooseFolder writes to the same settings section and key form that ChosenInSettings reads back.
 */
#include "platform/mounted_drives.h"

#include "platform/settings_store.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

namespace storyloom {

namespace {

const QString kApplication = QStringLiteral("Storyloom");
const QString kSection = QStringLiteral("Drives");

// The games look for discs among the letters up to V.
constexpr char kFirstFreeLetter = 'D';
constexpr char kLastDiscLetter = 'V';

bool IsDisc(const MountPoint& mount) {
    const QByteArray type = mount.fileSystem.toLower();
    // Compared in lower case, so a type reported as "ISO9660" or "UDF" also counts as a disc.
    return type == "iso9660" || type == "udf";
}

bool IsRemovableMediaFolder(const QString& folder) {
    // A folder counts only strictly below one of these roots: "/media/usb" does, "/media/" itself
    // does not; a bare "/mnt" is accepted after the loop.
    for (const QString& root : {QStringLiteral("/media/"), QStringLiteral("/run/media/"), QStringLiteral("/mnt/")})
        if (folder.startsWith(root) && folder.size() > root.size()) return true;
    return folder == QStringLiteral("/mnt");
}

bool LetterTaken(const std::vector<Drive>& drives, QChar letter) {
    return std::any_of(drives.begin(), drives.end(), [&](const Drive& d) { return d.letter == letter; });
}

bool FolderTaken(const std::vector<Drive>& drives, const QString& folder) {
    return std::any_of(drives.begin(), drives.end(), [&](const Drive& d) { return d.folder == folder; });
}

} // namespace

std::vector<Drive> AssignDriveLetters(const ChosenFolders& chosen, std::vector<MountPoint> mounts) {
    std::vector<Drive> drives;
    // Chosen folders take their letters first. A later entry for a letter already taken, in either
    // case, is dropped, so each letter names at most one drive; empty folders are skipped.
    for (const auto& [letter, folder] : chosen)
        if (!folder.isEmpty() && !LetterTaken(drives, letter.toUpper()))
            drives.push_back({letter.toUpper(), QDir::cleanPath(folder), DriveType::CdRom});

    // Sorting by folder ties letters to folder order: /media/a gets D before /media/b gets E,
    // whatever order the system listed them in.
    std::sort(mounts.begin(), mounts.end(), [](const MountPoint& a, const MountPoint& b) { return a.folder < b.folder; });
    char next = kFirstFreeLetter;
    for (const MountPoint& mount : mounts) {
        if (!IsDisc(mount) && !IsRemovableMediaFolder(mount.folder)) continue;
        const QString folder = QDir::cleanPath(mount.folder);
        // A mount that is already one of the chosen folders keeps its chosen letter and takes no
        // second one.
        if (FolderTaken(drives, folder)) continue;
        while (next <= kLastDiscLetter && LetterTaken(drives, QChar(next))) ++next;
        // Once V is passed, no later mount gets a letter.
        if (next > kLastDiscLetter) break;
        drives.push_back({QChar(next), folder, IsDisc(mount) ? DriveType::CdRom : DriveType::Removable});
    }
    // The result is in letter order, whichever of the two passes added each drive.
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return drives;
}

std::vector<Drive> MountedDrives::List() const { return AssignDriveLetters(ChosenInSettings(), Mounts()); }

ChosenFolders MountedDrives::ChosenInSettings() {
    ChosenFolders chosen;
    SettingsStore& store = SettingsStore::Current();
    // Keys A to Z are read; a value that is blank after trimming counts as not chosen.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QString folder = store.Get(kApplication, kSection, QString(QChar(letter)), QString()).trimmed();
        if (!folder.isEmpty()) chosen.emplace_back(QChar(letter), folder);
    }
    return chosen;
}

void MountedDrives::ChooseFolder(QChar letter, const QString& folder) {
    // Saved under the upper-case letter, the key ChosenInSettings reads; saving an empty folder
    // makes that letter unchosen on the next read.
    SettingsStore::Current().Save(kApplication, kSection, QString(letter.toUpper()), folder);
}

std::vector<MountPoint> MountedDrives::Mounts() {
    std::vector<MountPoint> mounts;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) mounts.push_back({volume.rootPath(), volume.fileSystemType()});
    return mounts;
}

} // namespace storyloom
