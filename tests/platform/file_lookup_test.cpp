/*
 * Tests the lookup of Windows-style paths, with backslashes and drive letters, against a fixture
 * folder. Each path component is matched regardless of case, including Cyrillic names. NativePath
 * gives the spelling found on disk, SafeDir gives the name of the first file matching a wildcard,
 * and FileExists answers yes or no. Drive letters resolve only through SetDriveMapping.
 */
#include "platform/file_lookup.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

class FileLookup : public ::testing::Test {
protected:
    FileLookup() {
        p.WriteBytes("Config/General", "x");
        p.WriteBytes("Frames/Start.BMP", "x");
        // b.fme is written before A.fme, yet SafeDir is expected to return A.fme for every
        // wildcard that matches both.
        p.WriteBytes("Frames/b.fme", "x");
        p.WriteBytes("Frames/A.fme", "x");
        p.WriteBytes("Frames/noext", "x");
        p.WriteBytes(QString::fromUtf8("Кадры/Фон.bmp"), "x");
        p.MakeFolder("Areas/Sub");
    }
    // The drive mapping is global, so it is cleared here to keep one test's letters from reaching
    // the next.
    ~FileLookup() override { SetDriveMapping({}); }
    FixtureProject p;
};

TEST_F(FileLookup, NativePathResolvesEachComponentIgnoringCase) {
    const std::vector<std::pair<QString, QString>> cases{
        {"Config\\General", "Config/General"},
        {"CONFIG\\general", "Config/General"},
        {"frames\\start.bmp", "Frames/Start.BMP"},
        {QString::fromUtf8("КАДРЫ\\фОН.BMP"), QString::fromUtf8("Кадры/Фон.bmp")},
        {"config\\Missing\\x.bmp", "Config/Missing/x.bmp"}, // the rest kept as written
        {"AREAS\\sub\\", "Areas/Sub/"},
    };
    // Components that exist take their on-disk spelling. From the first missing component on, the
    // rest is kept as written, and a trailing separator stays.
    for (const auto& [asked, onDisk] : cases) EXPECT_EQ(NativePath(p.Path() + asked), p.Path() + onDisk) << asked.toStdString();
}

TEST_F(FileLookup, SafeDirGivesTheFirstMatchingFileOrNothing) {
    const std::vector<std::pair<QString, QString>> cases{
        {"Frames\\*.fme", "A.fme"},
        {"frames\\*.FME", "A.fme"},
        {"Frames\\?tart.bmp", "Start.BMP"},
        {"Frames\\START.bmp", "Start.BMP"},
        {"Frames\\*.*", "A.fme"},
        {"Frames\\no*", "noext"},
        {"Frames\\", "A.fme"},
        {"Config", ""},             // a folder is not a file
        {"Areas\\Sub\\*", ""},      // nothing in it
        {"Nowhere\\*.fme", ""},     // no such folder
        {"Frames\\*.jpg", ""},
    };
    // A trailing separator with no name matches like a wildcard for every file, while a name that
    // is a folder gives an empty result.
    for (const auto& [asked, found] : cases) EXPECT_EQ(SafeDir(p.Path() + asked), found) << asked.toStdString();
    EXPECT_EQ(SafeDir(""), "");
    EXPECT_TRUE(FileExists(p.Path() + "config\\GENERAL"));
    EXPECT_FALSE(FileExists(p.Path() + "Config\\Texts"));
}

TEST_F(FileLookup, DriveLettersGoThroughTheMapping) {
    // With no mapping set, a drive letter finds nothing.
    EXPECT_EQ(SafeDir("D:\\Frames\\*.fme"), "");
    SetDriveMapping([&](QChar letter) { return letter == u'D' ? p.Path() : QString(); });
    EXPECT_EQ(SafeDir("d:\\FRAMES\\*.fme"), "A.fme");
    EXPECT_EQ(NativePath("D:\\frames\\start.bmp"), p.Path() + "Frames/Start.BMP");
    // Only D was mapped; the mapping returns an empty string for E, so E still finds nothing.
    EXPECT_EQ(SafeDir("E:\\Frames\\*.fme"), "");
}

} // namespace
} // namespace storyloom
