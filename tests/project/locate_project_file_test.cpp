/*
 * Tests LocateProjectFile, which turns a requested media path into one that exists. It tries the
 * path as given, then an alternate extension, then the installed CdFileLookup, and if all fail it
 * shows a missing-file warning and returns a path anyway. The fixture installs a CountingCdLookup
 * that records every path it is asked for, so tests can see whether the disc stage was reached.
 * Texts come from built-in variant 0, because the warning is built from them.
 */
#include "core/game_flags.h"
#include "project/cd_file_lookup.h"
#include "project/interface_texts.h"
#include "project/locate_project_file.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

class CountingCdLookup : public CdFileLookup {
public:
    // With no answer set, it returns the path unchanged, and that path is still missing on disk.
    QString FindFileOnCd(const QString& path) override {
        asked << path;
        return answer.isEmpty() ? path : answer;
    }
    QStringList asked;
    QString answer;
};

class LocateProjectFileTest : public ::testing::Test {
protected:
    LocateProjectFileTest() {
        FillUiTexts(0);
        CdFileLookup::Install(&cd);
        p.WriteBytes("Areas/door.004", "x");
        p.WriteBytes("Areas/Wind.wav", "x");
        p.WriteBytes("Disc/Areas/song.ogg", "x");
    }
    // The full warning expected for a path that could not be found by any stage.
    QString Warning(const QString& path) const {
        return "The following file is missing:\r\n" + path +
               "\r\n\r\nThis file may have been moved or removed from its original location. The program may not "
               "work properly until the missing file is placed back in its original location. Press 'Esc' and "
               "the click 'Exit' to quit.";
    }
    CleanState state;
    FixtureProject p;
    CountingCdLookup cd;
};

TEST_F(LocateProjectFileTest, ExistingFileInAnyLetterCaseAsGiven) {
    const QString asked = p.Path() + "AREAS\\wind.WAV";
    EXPECT_EQ(LocateProjectFile(asked), asked);
    EXPECT_TRUE(cd.asked.isEmpty());
    EXPECT_TRUE(state.dialogs.shown().empty());
}

// "door.BMP" resolves to door.004 without consulting the disc lookup, so alternates are tried
// before the CD stage.
TEST_F(LocateProjectFileTest, AlternateExtensionWithoutAnyMessage) {
    EXPECT_EQ(LocateProjectFile(p.Path() + "Areas\\door.BMP"), p.Path() + "Areas\\door.004");
    EXPECT_TRUE(cd.asked.isEmpty());
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(LocateProjectFileTest, DiscLookupThenOneWarning) {
    const QString missing = p.Path() + "Areas\\song.ogg";
    EXPECT_EQ(LocateProjectFile(missing), missing);
    EXPECT_EQ(cd.asked, QStringList{missing});
    ASSERT_EQ(state.dialogs.shown().size(), 1u);
    const MessageRequest& box = state.dialogs.shown()[0].request;
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, Warning(missing));

    // When the lookup returns a file that exists, no further warning appears. When it returns one
    // that does not exist, the warning names the lookup's path, not the requested one.
    cd.answer = p.Path() + "Disc\\Areas\\song.ogg";
    EXPECT_EQ(LocateProjectFile(missing), cd.answer);
    EXPECT_EQ(state.dialogs.shown().size(), 1u);

    cd.answer = p.Path() + "Disc\\Areas\\other.ogg";
    EXPECT_EQ(LocateProjectFile(missing), cd.answer);
    EXPECT_EQ(state.dialogs.Texts().last(), Warning(cd.answer));
}

TEST_F(LocateProjectFileTest, ShortPathsNeverConsultAlternatesOrDiscs) {
    // These paths, four characters or fewer, skip the alternate and disc stages and go straight to
    // the warning.
    for (const QString& path : {QString("a.bm"), QString(""), QString("x.bm")}) {
        EXPECT_EQ(LocateProjectFile(path), path);
        EXPECT_EQ(state.dialogs.Texts().last(), Warning(path));
    }
    EXPECT_TRUE(cd.asked.isEmpty());
}

TEST_F(LocateProjectFileTest, SilentWhileTheGameIsStopped) {
    // While GameStopped is set, a missing file comes back unchanged and no box is shown.
    GameFlags().GameStopped = true;
    const QString missing = p.Path() + "Areas\\gone.bmp";
    EXPECT_EQ(LocateProjectFile(missing), missing);
    EXPECT_TRUE(state.dialogs.shown().empty());
}

} // namespace
} // namespace storyloom
