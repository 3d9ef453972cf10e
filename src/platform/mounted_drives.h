#pragma once

#include "platform/drives.h"

#include <QByteArray>
#include <utility>

namespace storyloom {

// A mounted file system: where it is mounted and its type ("iso9660", ...).
struct MountPoint {
    QString folder;
    QByteArray fileSystem;
};

// Letters chosen by the player for folders, as (letter, folder).
using ChosenFolders = std::vector<std::pair<QChar, QString>>;

// The drives of this machine as the games see them. The player may give any
// letter a folder in the settings store (application "Storyloom", section
// "Drives", the letter as key, the folder as value); such a folder counts as
// a CD-ROM drive, since standing in for a game's discs is what it is for.
// Removable media and disc images mounted under /media, /run/media or /mnt,
// and discs mounted anywhere, take the free letters from D on, in the order
// of their folders: discs as CD-ROM drives, the rest as removable drives.
class MountedDrives : public Drives {
public:
    std::vector<Drive> List() const override;

    static ChosenFolders ChosenInSettings();
    // Lets `letter` stand for `folder` from now on (kept in the settings store).
    static void ChooseFolder(QChar letter, const QString& folder);
    static std::vector<MountPoint> Mounts();
};

// The assignment itself, for any chosen folders and mounts.
std::vector<Drive> AssignDriveLetters(const ChosenFolders& chosen, std::vector<MountPoint> mounts);

} // namespace storyloom
