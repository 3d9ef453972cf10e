/*
 * Tests a two-disc game description: bad "discs" sections must fail with a message that names the
 * key path, and a valid one must produce a game whose pictures are split between the hard disk and
 * per-disc folders. kGame is the shared input. The first test patches one snippet of it per case.
 * The second generates the game, mounts fake CD drives and checks the disc index and file lookup
 * the player uses.
 */
#include "description.h"
#include "project_files.h"

#include "platform/file_lookup.h"
#include "platform/settings_store.h"
#include "project/cd_index.h"
#include "project/initialize_project.h"
#include "project/locate_project_file.h"
#include "project/multi_cd.h"
#include "project/project_paths.h"
#include "support/clean_state.h"
#include "support/fake_drives.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom::demo {
namespace {

// Frame A stays on the hard disk, B lies on disc 1 and C on disc 2 with its
// hotspot's picture.
const QByteArray kGame = R"({
  "project": {"ProjectName": "T", "GameTitle": "Two discs", "StartFrame": "A", "GameWidth": 64, "GameHeight": 48},
  "frames": [
    {"name": "A", "background": {"file": "a.jpg"}, "hotspots": [{"rect": [0, 0, 10, 10], "picture": {"file": "p.bmp"}}]},
    {"name": "B", "background": {"file": "b.bmp"}},
    {"name": "C", "background": {"file": "c.jpg"}, "hotspots": [{"rect": [0, 0, 10, 10], "picture": {"file": "q.bmp"}}]}
  ],
  "discs": {"count": 2, "frames": {"B": 1, "C": 2}}
})";

// Each case swaps one exact snippet of kGame. The limits come from the description: a frame's disc
// must lie from 1 to count, so with count 2 both 3 and 0 fail, and count itself must be a whole
// number from 1 to 9.
TEST(DiscLayout, MistakesAreNamedWithTheirPlace) {
    struct Case {
        QByteArray from, to;
        std::string message;
    };
    const Case cases[] = {
        {"\"C\": 2}", "\"D\": 2}", "discs.frames.D: no frame is called \"D\""},
        {"\"C\": 2}", "\"C\": 3}", "discs.frames.C: expected a whole number from 1 to 2"},
        {"\"C\": 2}", "\"C\": 0}", "discs.frames.C: expected a whole number from 1 to 2"},
        {"\"count\": 2", "\"count\": 2.5", "discs.count: expected a whole number from 1 to 9"},
        {"\"count\": 2,", "\"count\": 2, \"disc\": 1,", "discs.disc: unknown key"},
        {"{\"B\": 1, \"C\": 2}", "[\"B\", \"C\"]", "discs.frames: expected an object"},
    };
    for (const Case& c : cases) {
        QByteArray json = kGame;
        // Without this guard a stale snippet would leave kGame valid, and the case would fail as
        // "accepted" instead of pointing at the snippet.
        ASSERT_TRUE(json.contains(c.from)) << c.from.toStdString();
        json.replace(c.from, c.to);
        try {
            ParseDescription(json);
            ADD_FAILURE() << "accepted: " << c.to.toStdString();
        } catch (const DescriptionError& e) {
            // Matches by substring, so the error text may add context around the expected message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The generated game as the player sees it: the index names every picture
// that left the hard disk, and the player finds each one on its disc.
TEST(DiscLayout, ThePlayerFindsEveryPictureOnItsDisc) {
    // state collects any dialog texts, checked empty at the end.
    CleanState state;
    QTemporaryDir output;
    const QString game = output.filePath("game");
    ReplaceProject(ParseDescription(kGame), game);
    // Frame A has no disc entry, so its background and hotspot picture stay in the hard-disk
    // Frames and Areas folders, while B's background must not be there.
    EXPECT_TRUE(QFileInfo::exists(game + "/Frames/a.jpg"));
    EXPECT_TRUE(QFileInfo::exists(game + "/Areas/p.bmp"));
    EXPECT_FALSE(QFileInfo::exists(game + "/Frames/b.bmp"));
    EXPECT_TRUE(QFileInfo::exists(game + "/RunFromCD.dat"));

    // Drive letters D and E stand for discs 1 and 2, backed by the generated CD1 and CD2 folders.
    const FakeDrives drives({{u'D', game + "/CD1", DriveType::CdRom}, {u'E', game + "/CD2", DriveType::CdRom}});
    InstallMultiCd();
    InitializeProject(game + "/");
    std::vector<std::tuple<QString, int, int>> index;
    for (const CdIndexEntry& e : CdIndex()) index.emplace_back(e.name, e.cdNumber, e.kind);
    // Only the pictures of frames B and C are listed, each with its disc number. Frame A's a.jpg
    // and p.bmp are absent because they never left the hard disk.
    EXPECT_EQ(index, (std::vector<std::tuple<QString, int, int>>{{"b.bmp", 1, 1}, {"c.jpg", 2, 1}, {"q.bmp", 2, 2}}));

    const ProjectPathValues& paths = ProjectPaths();
    const struct {
        QString path;
        QString drive;
        QString expected;
    } cases[] = {
        {paths.FramesPath + "b.bmp", "D", "D:\\Data\\Two discs\\Frames\\b.004"},
        {paths.FramesPath + "c.jpg", "E", "E:\\Data\\Two discs\\Frames\\c.005"},
        {paths.AreasPath + "q.bmp", "E", "E:\\Data\\Two discs\\Areas\\q.004"},
    };
    for (const auto& c : cases) {
        // The saved DriveLetter under project name "T" decides which drive the lookup tries, so
        // each case points it at the drive holding that file.
        SettingsStore::Current().Save("Software", "T", "DriveLetter", c.drive);
        const QString found = LocateProjectFile(c.path);
        EXPECT_EQ(found, c.expected) << c.path.toStdString();
        // Checks that the located path really exists on the fake drive, not just that the string
        // matches.
        EXPECT_TRUE(FileExists(found)) << found.toStdString();
    }
    // The whole run, lookups included, must finish without showing any dialog.
    EXPECT_TRUE(state.dialogs.Texts().isEmpty());
}

} // namespace
} // namespace storyloom::demo
