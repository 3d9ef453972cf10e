#pragma once

#include <QString>
#include <vector>

namespace storyloom {

// The kinds of drive the games know, numbered as their platform numbered
// them (a CD-ROM drive is 5).
enum class DriveType { Unknown = 0, NoRootFolder = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

// A drive letter and the folder that stands for it here.
struct Drive {
    QChar letter; // upper case
    QString folder;
    DriveType type = DriveType::Unknown;
};

// Games name files on their discs with drive letters ("D:\Data\..."). Here a
// drive letter stands for a folder: a mounted disc, a mounted disc image, or
// any folder the player chose.
class Drives {
public:
    virtual ~Drives() = default;
    // Every letter that stands for a folder, in letter order.
    virtual std::vector<Drive> List() const = 0;

    // NoRootFolder for a letter without a folder; either letter case.
    DriveType GetDriveType(QChar letter) const;
    // "" for a letter without a folder; either letter case.
    QString FolderOf(QChar letter) const;

    // The drives in use: MountedDrives unless others were installed.
    static Drives& Current();
    // Installs other drives (not owned); nullptr restores the usual ones.
    static void Install(Drives* drives);
};

} // namespace storyloom
