/*
 * Tests the multi-disc lookup installed by InstallMultiCd. FindFileOnCd maps a project media path
 * to the same file on a disc, using the CDContents index to learn which disc and which folder hold
 * it. When the stored drive lacks the file, it asks for the right disc through frmRunFromCD.
 * FakeDrives maps drive letters to fixture folders. SetModalRunner replaces the modal window with
 * Act, which plays queued answers, and CdRequestHooks log how game timers are noted, halted,
 * stopped and resumed around a request. The drive letter is stored in SettingsStore under the
 * project name.
 */
#include "core/game_flags.h"
#include "platform/modal_window.h"
#include "platform/settings_store.h"
#include "project/cd_index.h"
#include "project/frm_run_from_cd.h"
#include "project/initialize_project.h"
#include "project/interface_texts.h"
#include "project/locate_project_file.h"
#include "project/multi_cd.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "support/clean_state.h"
#include "support/fake_drives.h"
#include "support/fixture_project.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <deque>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

QString StoredLetter() { return SettingsStore::Current().Get("Software", "Demo", "DriveLetter", "<none>"); }

// A game on two discs: the project on the hard disk, each disc a folder that
// a drive letter stands for (D holds disc 1, E disc 2).
class MultiCdTest : public ::testing::Test {
protected:
    MultiCdTest() {
        FillUiTexts(0);
        p.WriteGeneral();
        p.WriteBytes("RunFromCD.dat", "");
        // The header fields come first, then triples of file, disc number and kind. Kind 1 lives
        // under Frames and kind 2 under Areas. Kind 3 maps to no disc folder, as the Odd.avi case
        // shows.
        p.Write("Config/CDContents", {"Demo", "1.0", 0, 2, "", 0,           //
                                      "Hall.bmp", 1, 1,                     //
                                      "sub\\Cellar.JPG", 2, 1,              //
                                      "Wind.wav", 2, 2,                     //
                                      "Theme.ogg", 2, 2,                    //
                                      "Odd.avi", 2, 3});
        disc1.WriteBytes("Data/Demo game/Frames/Hall.004", "x");
        disc1.WriteBytes("Data/Demo game/Areas/Door.004", "x");
        // Disc 2 uses different letter case throughout, so lookups on the disc must ignore case.
        // The result still spells folders as "Data\\Demo game\\Frames" and takes the file part
        // from the index.
        disc2.WriteBytes("DATA/demo GAME/frames/SUB/cellar.005", "x");
        disc2.WriteBytes("DATA/demo GAME/Areas/Wind.010", "x");
        disc2.WriteBytes("DATA/demo GAME/Areas/Theme.ogg", "x");
        InstallMultiCd();
        // Every modal frmRunFromCD goes to Act instead of waiting for a user.
        SetModalRunner([this](QDialog& window) { Act(dynamic_cast<frmRunFromCD&>(window)); });
        // The four hooks, in order, are note, halt, stop and resume. Note returns the current
        // timer states, and halt clears them to {}. Resume therefore only reports the original
        // states if it is given the states from the note taken before any halt.
        CdRequestHooks() = {
            [this] {
                calls << "note";
                return timers;
            },
            [this] {
                calls << "halt";
                timers = {};
            },
            [this] { calls << "stop"; },
            [this](const GameTimerStates& states) {
                calls << QString("resume %1 %2").arg(states.Timer1).arg(states.TimerMessageBox);
            },
        };
        // Runs last, so the project, texts and CD index load with the fake drives and hooks
        // already in place.
        InitializeProject(p.Path());
    }

    // The player at the disc request: types what is queued into the drive
    // box and clicks OK, or clicks Cancel for "cancel"; an OK that the window
    // refuses takes the next answer.
    void Act(frmRunFromCD& window) {
        // Logs the window's message and the drive box's starting text, so tests can compare what
        // the player saw.
        calls << "window " + window.lblMessage->text() + " | " + window.Combo1->currentText();
        while (!answers.empty()) {
            const QString answer = answers.front();
            answers.pop_front();
            if (answer == "cancel") {
                window.Command4->click();
                return;
            }
            window.Combo1->setEditText(answer);
            window.Command3->click();
            // A refused OK leaves the window open, so the loop moves on to the next queued answer.
            if (window.result() == QDialog::Accepted) return;
        }
        // Running out of answers cancels, so a test can never stay stuck in the window.
        window.Command4->click();
    }

    QString Frames(const QString& name) const { return ProjectPaths().FramesPath + name; }
    QString Areas(const QString& name) const { return ProjectPaths().AreasPath + name; }

    CleanState state;
    FixtureProject p;
    FixtureProject disc1;
    FixtureProject disc2;
    FixtureProject emptyDrive;
    FakeDrives drives{{{u'C', "/", DriveType::Fixed},
                       {u'D', disc1.Path(), DriveType::CdRom},
                       {u'E', disc2.Path(), DriveType::CdRom},
                       {u'F', emptyDrive.Path(), DriveType::Removable}}};
    // Timer1 is on and the message-box timer is off, so resume logs these as "1 0".
    GameTimerStates timers{true, false};
    QStringList calls;
    std::deque<QString> answers;
};

TEST_F(MultiCdTest, FoundWithoutAskingTheMissingDiscIsAskedForNothing) {
    SettingsStore::Current().Save("Software", "Demo", "DriveLetter", "D");
    struct Case {
        QString path;
        QString expected;
    };
    // With D stored, files present on disc 1 are found under the asked file's title with its
    // alternate extension. Even "elsewhere\\HALL.BMP" loses its subfolder and maps to
    // Frames\\HALL.004. Door.bmp is not in the index at all and is still found.
    const Case cases[] = {
        // Directly on the disc in the drive, under the file's title, whatever
        // the index says.
        {Frames("Hall.bmp"), "D:\\Data\\Demo game\\Frames\\Hall.004"},
        {Frames("elsewhere\\HALL.BMP"), "D:\\Data\\Demo game\\Frames\\HALL.004"},
        {Areas("Door.bmp"), "D:\\Data\\Demo game\\Areas\\Door.004"},
        // Known to no disc: the alternate extension, or the path unchanged.
        {Areas("Gone.bmp"), Areas("Gone.004")},
        {Areas("Gone.png"), Areas("Gone.png")},
        // In the index, with a kind that has no folder on the disc.
        {"Odd.avi", "Odd.avi"},
    };
    for (const Case& c : cases) EXPECT_EQ(FindFileOnCd(c.path), c.expected) << c.path.toStdString();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(MultiCdTest, IndexNamesTheDiscAndTheFolderAlternateExtensionsIncluded) {
    SettingsStore::Current().Save("Software", "Demo", "DriveLetter", "E");
    // The index entry "sub\\Cellar.JPG" on disc 2 supplies the subfolder and the spelling, and
    // .jpg maps to the .005 alternate.
    EXPECT_EQ(FindFileOnCd(Frames("Sub\\cellar.jpg")), "E:\\Data\\Demo game\\Frames\\sub\\Cellar.005");
    EXPECT_TRUE(calls.isEmpty());
    // The whole road from the lookup of every media file.
    EXPECT_EQ(LocateProjectFile(Frames("Sub\\cellar.jpg")), "E:\\Data\\Demo game\\Frames\\sub\\Cellar.005");
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(MultiCdTest, FirstRequestDetectsTheLastCdDriveAndKeepsIt) {
    ASSERT_EQ(StoredLetter(), "<none>");
    // With no letter stored, the last CD-ROM drive, E, is chosen; Theme.ogg is found there and E
    // is saved.
    EXPECT_EQ(FindFileOnCd(Areas("Theme.ogg")), "E:\\Data\\Demo game\\Areas\\Theme.ogg");
    EXPECT_EQ(StoredLetter(), "E");
}

TEST_F(MultiCdTest, FindCdDriveTakesTheLastCdRomUpToV) {
    struct Case {
        std::vector<Drive> drives;
        QString expected;
    };
    // With no CD-ROM drive, the result is lower-case "d". Otherwise the last CD-ROM letter up to V
    // wins, so in the fourth case W is passed over and F is chosen.
    const Case cases[] = {
        {{}, "d"},
        {{{u'C', "/", DriveType::Fixed}, {u'G', "/x", DriveType::Removable}}, "d"},
        {{{u'D', "/a", DriveType::CdRom}, {u'E', "/b", DriveType::Removable}}, "D"},
        {{{u'E', "/a", DriveType::CdRom}, {u'F', "/b", DriveType::CdRom}, {u'W', "/c", DriveType::CdRom}}, "F"},
        {{{u'V', "/a", DriveType::CdRom}}, "V"},
    };
    for (const Case& c : cases) {
        drives.Set(c.drives);
        EXPECT_EQ(FindCdDrive(), c.expected);
    }
}

TEST_F(MultiCdTest, AsksForTheDiscAndGoesOnOnceItIsThere) {
    SettingsStore::Current().Save("Software", "Demo", "DriveLetter", "D");
    answers = {"E:\\"};
    EXPECT_EQ(FindFileOnCd(Areas("Wind.wav")), "E:\\Data\\Demo game\\Areas\\Wind.010");
    // The timers are noted and halted before the window opens, then resumed with the noted states
    // once the right disc is given. The window opens with the stored drive D: in its box.
    EXPECT_EQ(calls, (QStringList{"note", "halt",
                                  "window Please insert the CD#2 in the CD-Rom drive and click OK to continue... | D:\\",
                                  "resume 1 0"}));
    EXPECT_EQ(StoredLetter(), "E");
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(MultiCdTest, WrongDiscIsSaidAndAskedAgainWithTheTimersOfBeforeTheRequest) {
    SettingsStore::Current().Save("Software", "Demo", "DriveLetter", "D");
    answers = {"D:\\", "E:\\"};
    EXPECT_EQ(FindFileOnCd(Areas("Wind.wav")), "E:\\Data\\Demo game\\Areas\\Wind.010");
    const QString window = "window Please insert the CD#2 in the CD-Rom drive and click OK to continue... | D:\\";
    // The wrong disc yields a warning naming the expected path on D, then a second halt and a
    // reopened window. Resume still reports "1 0" because it uses the first note, taken before
    // halt cleared the timers.
    EXPECT_EQ(calls, (QStringList{"note", "halt", window, "halt", window, "resume 1 0"}));
    ASSERT_EQ(state.dialogs.shown().size(), 1u);
    const MessageRequest& box = state.dialogs.shown()[0].request;
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.title, "Demo game");
    EXPECT_EQ(box.text, "File Not Found:\r\n\r\nD:\\Data\\Demo game\\Areas\\Wind.010\r\n\r\nThe file may be "
                        "missing, or you may have inserted the wrong CD.");
}

TEST_F(MultiCdTest, CancelStopsTheGameAndTheCallerGetsTheDiscPath) {
    SettingsStore::Current().Save("Software", "Demo", "DriveLetter", "D");
    answers = {"cancel"};
    // Cancel sets GameStopped, calls the stop hook and never resumes. The caller still gets the
    // path on the stored drive, although the file is not there.
    EXPECT_EQ(LocateProjectFile(Frames("sub\\Cellar.jpg")), "D:\\Data\\Demo game\\Frames\\sub\\Cellar.005");
    EXPECT_TRUE(GameFlags().GameStopped);
    EXPECT_EQ(calls.last(), "stop");
    EXPECT_FALSE(calls.join(',').contains("resume"));
    // A stopped game asks for nothing and warns about nothing.
    calls.clear();
    EXPECT_EQ(FindFileOnCd(Areas("Wind.wav")), "D:\\Data\\Demo game\\Areas\\Wind.010");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(MultiCdTest, DrivesThatCannotBeReadAreRefusedInTheWindow) {
    SettingsStore::Current().Save("Software", "Demo", "DriveLetter", "D");
    // Q has no drive, the empty answer names none, and F is removable and empty, so each is
    // refused with the unavailable message. The bare "e" is accepted and kept in lower case, both
    // in the result and in the stored letter.
    answers = {"Q:\\", "", "F:\\", "e"};
    EXPECT_EQ(FindFileOnCd(Areas("Wind.wav")), "e:\\Data\\Demo game\\Areas\\Wind.010");
    const QString unavailable = "The selected device is unavailable. Make sure that the CD-Rom drive letter is right "
                                "and that the disk is properly inserted, and then try again.";
    EXPECT_EQ(state.dialogs.Texts(), (QStringList{unavailable, unavailable, unavailable}));
    EXPECT_EQ(state.dialogs.shown()[0].request.title, "Demo game");
    EXPECT_EQ(StoredLetter(), "e");
}

TEST_F(MultiCdTest, GamesNotOnCdsAreLeftAlone) {
    // Without RunFromCD.dat, the reloaded index turns the lookup off: paths come back unchanged
    // and no drive is detected or stored.
    p.Remove("RunFromCD.dat");
    LoadCdIndex();
    EXPECT_EQ(FindFileOnCd(Areas("Wind.wav")), Areas("Wind.wav"));
    EXPECT_EQ(StoredLetter(), "<none>");
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(MultiCdTest, EmptyIndexStillFindsFilesDirectly) {
    // With the header only and no entries, files are still found directly on the stored drive.
    // Wind.wav, which exists only on disc 2, is returned unchanged without asking for a disc.
    p.Write("Config/CDContents", {"Demo", "1.0", 0, 2, "", 0});
    LoadCdIndex();
    SettingsStore::Current().Save("Software", "Demo", "DriveLetter", "D");
    EXPECT_EQ(FindFileOnCd(Frames("Hall.bmp")), "D:\\Data\\Demo game\\Frames\\Hall.004");
    EXPECT_EQ(FindFileOnCd(Areas("Wind.wav")), Areas("Wind.wav"));
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
} // namespace storyloom
