/*
 * Tests how drive letters are given to folders. Letters chosen by the user come first. Mounts that
 * qualify are then lettered from D upward, skipping letters already taken. AssignDriveLetters is
 * tested with fixed inputs. MountedDrives is tested with letters saved in the settings store,
 * which CleanState resets.
 */
#include "platform/mounted_drives.h"
#include "platform/settings_store.h"
#include "support/clean_state.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// Each drive becomes one line of letter, type number and folder, so a whole assignment compares as
// a single list.
QStringList Described(const std::vector<Drive>& drives) {
    QStringList described;
    for (const Drive& d : drives) described << QString("%1 %2 %3").arg(d.letter).arg(int(d.type)).arg(d.folder);
    return described;
}

TEST(MountedDrives, ChosenFoldersFirstThenRemovableMediaAndDiscsFromD) {
    // Letters are matched regardless of case, so e and E clash; the expected result keeps the
    // first. The empty folder leaves F free. The trailing slash of /home/me/cd1/ is dropped, which
    // lets the mount of that folder count as already chosen.
    const ChosenFolders chosen{{u'e', "/home/me/cd1/"}, {u'X', "/srv/cd2"}, {u'F', ""}, {u'E', "/twice"}};
    const std::vector<MountPoint> mounts{
        {"/", "ext4"},
        {"/home", "ext4"},
        {"/run/media/me/STICK", "vfat"},
        {"/media/me/GAME_CD1", "iso9660"},
        {"/srv/images/disc2", "udf"},   // a disc image mounted anywhere
        {"/home/me/cd1", "ext4"},       // already chosen
        {"/mnt", "ext4"},
        {"/media", "tmpfs"},            // the folder of the mounts, no medium
    };
    // The automatic letters follow the mount folders in path order, skipping the taken E. Chosen
    // folders and disc file systems carry type 5, the type the last test reads as CdRom for a
    // chosen letter. /, /home, the tmpfs /media and the already chosen folder get no letter.
    EXPECT_EQ(Described(AssignDriveLetters(chosen, mounts)), (QStringList{
                                                                  "D 5 /media/me/GAME_CD1",
                                                                  "E 5 /home/me/cd1",
                                                                  "F 2 /mnt",
                                                                  "G 2 /run/media/me/STICK",
                                                                  "H 5 /srv/images/disc2",
                                                                  "X 5 /srv/cd2",
                                                              }));
}

TEST(MountedDrives, MountsBeyondVGetNoLetter) {
    std::vector<MountPoint> mounts;
    // Zero-padded names keep path order equal to i. D to V is 19 letters, so m00 to m18 are
    // lettered and the rest are not.
    for (int i = 0; i < 30; ++i) mounts.push_back({QString("/media/m%1").arg(i, 2, 10, QChar(u'0')), "iso9660"});
    const std::vector<Drive> drives = AssignDriveLetters({}, mounts);
    ASSERT_EQ(drives.size(), 19u); // D to V
    EXPECT_EQ(drives.back().letter, u'V');
    EXPECT_EQ(drives.back().folder, "/media/m18");
}

TEST(MountedDrives, LettersChosenInTheSettingsStore) {
    CleanState state;
    SettingsStore::Current().Save("Storyloom", "Drives", "D", "/games/cd1");
    // Saved with a lower-case letter and surrounding spaces, the folder is expected back trimmed
    // under K.
    SettingsStore::Current().Save("Storyloom", "Drives", "k", " /games/cd2 ");
    const MountedDrives drives;
    EXPECT_EQ(drives.FolderOf(u'd'), "/games/cd1");
    EXPECT_EQ(drives.GetDriveType(u'D'), DriveType::CdRom);
    EXPECT_EQ(drives.FolderOf(u'K'), "/games/cd2");
    // A letter with no folder reads as NoRootFolder with an empty folder.
    EXPECT_EQ(drives.GetDriveType(u'B'), DriveType::NoRootFolder);
    EXPECT_EQ(drives.FolderOf(u'B'), "");
}

} // namespace
} // namespace storyloom
