/*
 * Exercises frmRunFromCD, the dialog that asks which drive holds the game disc. The fixture fakes
 * drives of many types; D and E are CD-ROM drives backed by fixture folders, and only D contains
 * Data/readme.txt. Tests read the combo box lines, type drive text and click Command3 (OK) or
 * Command4 (Cancel). They then check the dialogs shown, the DriveLetter setting saved under the
 * project name, and GameFlags().GameStopped. Mouse tests send raw press, move and release events
 * to show that the window drags by its labels, frame and body. A separate suite checks that
 * FitToMessage sizes the window so that any message stays fully inside it.
 */
#include "core/game_flags.h"
#include "platform/settings_store.h"
#include "project/frm_run_from_cd.h"
#include "project/interface_texts.h"
#include "project/project_information.h"
#include "support/clean_state.h"
#include "support/fake_drives.h"
#include "support/fixture_project.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

class RunFromCdWindow : public ::testing::Test {
protected:
    RunFromCdWindow() {
        // The project name is the settings key where the chosen letter is saved, and the game
        // title becomes the warning's title.
        ProjectInfo().ProjectName = "Demo";
        ProjectInfo().GameTitle = "Demo game";
        // Only this disc gets a file; the blank one stays empty, and OK is expected to refuse it.
        disc.WriteBytes("Data/readme.txt", "x");
    }
    // Collects the combo entries in order so the whole list can be compared at once.
    QStringList Lines(const frmRunFromCD& window) const {
        QStringList lines;
        for (int i = 0; i < window.Combo1->count(); ++i) lines << window.Combo1->itemText(i);
        return lines;
    }
    CleanState state;
    FixtureProject disc;
    FixtureProject blank;
    // Each letter is given with its mount folder and type. S (Unknown type) and W are expected to
    // be left out of the list.
    FakeDrives drives{{{u'A', "/floppy", DriveType::Removable},
                       {u'C', "/", DriveType::Fixed},
                       {u'D', disc.Path(), DriveType::CdRom},
                       {u'E', blank.Path(), DriveType::CdRom},
                       {u'N', "/net", DriveType::Remote},
                       {u'R', "/ram", DriveType::RamDisk},
                       {u'S', "/odd", DriveType::Unknown},
                       {u'W', "/late", DriveType::CdRom}}};
};

TEST_F(RunFromCdWindow, ListsTheDrivesWithTheirKindsAndFoldersAndOffersTheLastCdRom) {
    // Both text variants are checked because the drive caption differs between them while the
    // button captions do not.
    for (int variant : {0, 1}) {
        FillUiTexts(variant);
        const frmRunFromCD window;
        EXPECT_EQ(window.lblDrive->text(), variant == 0 ? "CD-Rom drive:" : "CD-ROM Drive:");
        EXPECT_EQ(window.Command3->text(), "OK");
        EXPECT_EQ(window.Command4->text(), "Cancel");
        // Each line is the drive root, its type in parentheses, and the mounted folder with native
        // separators.
        EXPECT_EQ(Lines(window), (QStringList{
                                     "A:\\ (Floppy Drive) /floppy",
                                     "C:\\ (Hard Drive) /",
                                     "D:\\ (CD-Rom Drive) " + QDir::toNativeSeparators(disc.Path()),
                                     "E:\\ (CD-Rom Drive) " + QDir::toNativeSeparators(blank.Path()),
                                     "N:\\ (Network Drive) /net",
                                     "R:\\ (RAM Disk) /ram",
                                 }));
        // The preselected text is the root of the last CD-ROM listed, E, not the readable D.
        EXPECT_EQ(window.Combo1->currentText(), "E:\\");
    }
}

TEST_F(RunFromCdWindow, WithoutCdRomNothingIsOffered) {
    FillUiTexts(0);
    // Only a fixed disk remains, so there is no CD-ROM to preselect and the edit text stays empty.
    drives.Set({{u'C', "/", DriveType::Fixed}});
    const frmRunFromCD window;
    EXPECT_EQ(window.Combo1->currentText(), "");
}

TEST_F(RunFromCdWindow, OkKeepsOnlyADriveThatCanBeRead) {
    FillUiTexts(0);
    frmRunFromCD window;
    // Entry 38 of the interface texts is the warning expected for each rejected drive.
    const QString unavailable = UiTexts(38);
    // Empty text, a CD-ROM without the data, a letter with no drive and a non-letter must each
    // keep the dialog open.
    for (const QString typed : {"", "E:\\", "Q:\\", "?"}) {
        window.Combo1->setEditText(typed);
        window.Command3->click();
        EXPECT_NE(window.result(), QDialog::Accepted) << typed.toStdString();
    }
    EXPECT_EQ(state.dialogs.Texts(), QStringList(4, unavailable));
    EXPECT_EQ(state.dialogs.shown()[0].request.title, "Demo game");
    EXPECT_EQ(state.dialogs.shown()[0].request.icon, MsgIcon::Warning);
    EXPECT_EQ(SettingsStore::Current().Get("Software", "Demo", "DriveLetter", "<none>"), "<none>");

    // A lower-case letter with caption text after the root is accepted, and only the letter is
    // saved, still lower case.
    window.Combo1->setEditText("d:\\ (CD-Rom Drive)");
    window.Command3->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(SettingsStore::Current().Get("Software", "Demo", "DriveLetter", "<none>"), "d");
    EXPECT_FALSE(GameFlags().GameStopped);
}

TEST_F(RunFromCdWindow, CancelAndClosingStopTheGame) {
    FillUiTexts(0);
    // Both the Cancel button and reject(), which QDialog also runs on Esc, must set GameStopped.
    for (const bool byEscape : {false, true}) {
        // The flags are reset each round so the second case cannot pass on the first case's flag.
        ResetGameFlags();
        frmRunFromCD window;
        if (byEscape)
            window.reject();
        else
            window.Command4->click();
        EXPECT_TRUE(GameFlags().GameStopped);
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
}

TEST_F(RunFromCdWindow, DraggedByItsLabelsAndFrame) {
    FillUiTexts(0);
    frmRunFromCD window;
    window.show();
    // The window itself is included, so a press on its bare body drags too.
    for (QWidget* handle : {static_cast<QWidget*>(window.lblDrive), static_cast<QWidget*>(window.Frame1),
                            static_cast<QWidget*>(window.lblMessage), static_cast<QWidget*>(&window)}) {
        const QPoint start = window.pos();
        // Each press is two pixels inside the handle. The move shifts both the local and the
        // global point by 30 by 20, so the window is expected to follow by exactly that offset.
        const QPointF local(2, 2);
        const QPointF global = handle->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        QMouseEvent move(QEvent::MouseMove, local + QPointF(30, 20), global + QPointF(30, 20), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(30, 20), global + QPointF(30, 20),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &release);
        EXPECT_EQ(window.pos(), start + QPoint(30, 20)) << handle->metaObject()->className();
    }
    // Moving without the button held moves nothing.
    const QPoint start = window.pos();
    // A move with no button down, even one far from any earlier press, must not move the window.
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), window.lblDrive->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.lblDrive, &hover);
    EXPECT_EQ(window.pos(), start);
}

} // namespace
} // namespace storyloom

namespace storyloom {
namespace {

// The label must be at least as tall as its width needs for the wrapped text. Its rectangle,
// mapped into the window through its parent's position, must also lie inside the window.
TEST(RunFromCdWindowLayout, TheWholeRequestIsReadableHoweverLongItIs) {
    CleanState state;
    FillUiTexts(0);
    // Three lengths are tried: one short line, the texts' two request parts joined around a disc
    // number 2, and a sentence repeated six times.
    for (const QString& text : {QString("Short."), UiTexts(47) + "2 " + UiTexts(48),
                                QString("A request an author wrote at length, ").repeated(6)}) {
        frmRunFromCD window;
        window.lblMessage->setText(text);
        // The text was set directly on the label, so FitToMessage has to measure the window again
        // for it.
        window.FitToMessage();
        window.show();
        // Pending events are processed so that layout and geometry are final before they are
        // measured.
        QApplication::processEvents();
        const QLabel& label = *window.lblMessage;
        EXPECT_GE(label.height(), label.heightForWidth(label.width())) << text.toStdString();
        EXPECT_TRUE(window.rect().contains(label.geometry().translated(label.parentWidget()->pos())))
            << text.toStdString();
    }
}

} // namespace
} // namespace storyloom
