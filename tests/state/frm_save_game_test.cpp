/*
 * Tests for frmSaveGame and the save menu and script entry points. The window is built with a
 * function that returns the SavedGame to write. Command2 saves under the name in Text1, and
 * Command3 removes the selected file. Each question or error goes through the fixture's dialog
 * recorder, whose next reply Answer sets. When the project folder is not writable, saves go to a
 * folder under the user's data home instead.
 */
#include "state/frm_save_game.h"

#include "core/game.h"
#include "platform/modal_window.h"
#include "platform/ui/timer_control.h"
#include "project/interface_texts.h"
#include "state/save_load_fixture.h"
#include "state/saved_games_folder.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// A small save whose bytes differ from any save of SmallGame, so a case can tell whether the file
// was replaced.
const QByteArray kOldGame = "\"Old\"\r\n0\r\n0\r\n0\r\n";

SavedGame SmallGame() {
    SavedGame game;
    game.frame = "Cave";
    game.history = {"Cave"};
    game.projectName = "Demo";
    game.gameTitle = "My game";
    game.date = QDate(2004, 12, 9);
    return game;
}

// The exact bytes a save of SmallGame produces, written into a scratch project so the case's own
// folder stays untouched.
QByteArray SavedBytes() {
    FixtureProject scratch;
    WriteSavedGame(scratch.FilePath("x.sav"), SmallGame());
    return scratch.ReadBytes("x.sav");
}

// The save window over a small game, listed as the menu would open it.
struct SaveWindow {
    // The lambda supplies the game that the window writes.
    SaveWindow() : window([] { return SmallGame(); }) { window.LoadSaveGames(); }
    void Select(const QString& name) {
        window.List1->setCurrentItem(window.List1->findItems(name, Qt::MatchExactly).value(0));
    }
    frmSaveGame window;
};

QStringList Listed(const frmSaveGame& window) {
    QStringList names;
    for (int i = 0; i < window.List1->count(); ++i) names << window.List1->item(i)->text();
    return names;
}

TEST(SaveWindow, ShowsItsCaptionsAndTheSavedGamesOldestFirst) {
    SaveLoadFixture f;
    // The times given make Later the newer file, though it is written first, and the list must put
    // Earlier first.
    f.WriteSave("Later", {"Start"}, QDateTime(QDate(2004, 12, 9), QTime(12, 0)));
    f.WriteSave("Earlier", {"Start"}, QDateTime(QDate(2004, 12, 8), QTime(12, 0)));
    SaveWindow s;
    const frmSaveGame& w = s.window;
    EXPECT_EQ(w.windowTitle(), "Save");
    EXPECT_EQ(w.Label2->text(), "Enter the name of the file you want to save");
    EXPECT_EQ(w.Command2->text(), "SAVE");
    EXPECT_EQ(w.Command1->text(), "Cancel");
    EXPECT_EQ(w.Command3->text(), "Remove Selected");
    for (const char* name : {"Label2", "Text1", "List1", "Command1", "Command2", "Command3"})
        EXPECT_NE(w.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(Listed(w), QStringList({"Earlier", "Later"}));
    EXPECT_EQ(LastListedSavedGames(), QStringList({"Earlier", "Later"}));
    // Focus starts in the name box.
    EXPECT_EQ(w.focusWidget(), w.Text1);
}

TEST(SaveWindow, RefusesNamesWithAForbiddenCharacterBeforeTouchingAnyFile) {
    // Each forbidden character is refused, and no .sav file exists afterwards.
    for (const QString name : {"a,b", "a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"}) {
        SaveLoadFixture f;
        SaveWindow s;
        s.window.Text1->setText(name);
        s.window.Command2_Click();
        // The refusal box is titled with the game title, not "Save".
        EXPECT_EQ(OnlyBox(f.state.dialogs),
                  (Box{MsgIcon::Information, MsgButtons::Ok, "My game",
                       "Please do not use any of the following characters:\r\n\" \\ / : * ? < > | ,"}))
            << name.toStdString();
        EXPECT_FALSE(s.window.Saved());
        EXPECT_EQ(QDir(f.project.Path()).entryList({"*.sav"}, QDir::Files), QStringList()) << name.toStdString();
    }
}

TEST(SaveWindow, AnEmptyNameAsksForOne) {
    SaveLoadFixture f;
    SaveWindow s;
    s.window.Command2_Click();
    EXPECT_EQ(OnlyBox(f.state.dialogs),
              (Box{MsgIcon::Information, MsgButtons::Ok, "Save", "Enter the name of the file you want to save"}));
    EXPECT_FALSE(s.window.Saved());
}

TEST(SaveWindow, ReplacesAnExistingGameOnlyAfterOk) {
    struct Case {
        const char* answer;
        bool replaced;
    };
    for (const Case c : {Case{"ok", true}, Case{"cancel", false}}) {
        SaveLoadFixture f;
        f.project.WriteBytes("Game 1.sav", kOldGame);
        SaveWindow s;
        s.window.Text1->setText("Game 1");
        // Answer sets the reply to the replace question that Command2_Click asks.
        f.state.dialogs.Answer(c.answer);
        s.window.Command2_Click();
        EXPECT_EQ(OnlyBox(f.state.dialogs), (Box{MsgIcon::Question, MsgButtons::OkCancel, "Save",
                                                 "'Game 1' already exists. Do you want to replace it?"}));
        EXPECT_EQ(s.window.Saved(), c.replaced) << c.answer;
        EXPECT_EQ(s.window.result() == QDialog::Accepted, c.replaced) << c.answer;
        // SavedBytes() is the full SmallGame save, so "ok" must write exactly it and "cancel" must
        // leave the old bytes.
        EXPECT_EQ(f.project.ReadBytes("Game 1.sav"), c.replaced ? SavedBytes() : kOldGame) << c.answer;
    }
}

TEST(SaveWindow, DoubleClickingAnEntrySavesOverItAfterTheQuestion) {
    SaveLoadFixture f;
    f.project.WriteBytes("Game 1.sav", kOldGame);
    SaveWindow s;
    s.Select("Game 1");
    // Selecting an entry copies its name into Text1.
    EXPECT_EQ(s.window.Text1->text(), "Game 1");
    s.window.List1->itemDoubleClicked(s.window.List1->currentItem());
    EXPECT_EQ(f.state.dialogs.Texts(), QStringList({"'Game 1' already exists. Do you want to replace it?"}));
    EXPECT_TRUE(s.window.Saved());
    // The new file starts with the quoted frame of SmallGame.
    EXPECT_TRUE(f.project.ReadBytes("Game 1.sav").startsWith("\"Cave\"\r\n"));
}

TEST(SaveWindow, AFailedSaveIsReportedAndLeavesTheWindowOpen) {
    SaveLoadFixture f;
    // A folder where the file would go: nothing can be written there.
    f.project.MakeFolder("Blocked.sav");
    SaveWindow s;
    s.window.Text1->setText("Blocked");
    s.window.Command2_Click();
    ASSERT_EQ(f.state.dialogs.shown().size(), 1u);
    const MessageRequest& box = f.state.dialogs.shown()[0].request;
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_TRUE(box.text.endsWith(" Unable to save '" + f.project.FilePath("Blocked.sav") +
                                  "'.\r\nVerify that this file is not Read-Only and that it does not contain any of "
                                  "the following characters: \" \\ / : * ? < > | ,"))
        << box.text.toStdString();
    EXPECT_FALSE(s.window.Saved());
    // The failed attempt leaves the blocking folder in place.
    EXPECT_TRUE(QFileInfo(f.project.FilePath("Blocked.sav")).isDir());
}

TEST(SaveWindow, RemovesTheSelectedGameAfterOk) {
    struct Case {
        const char* answer;
        QStringList left;
    };
    for (const Case& c : {Case{"ok", {"Other"}}, Case{"cancel", {"Gone", "Other"}}}) {
        SaveLoadFixture f;
        f.WriteSave("Gone", {"Start"}, QDateTime(QDate(2004, 12, 8), QTime(12, 0)));
        f.WriteSave("Other", {"Start"}, QDateTime(QDate(2004, 12, 9), QTime(12, 0)));
        SaveWindow s;
        s.Select("Gone");
        f.state.dialogs.Answer(c.answer);
        s.window.Command3_Click();
        EXPECT_EQ(OnlyBox(f.state.dialogs),
                  (Box{MsgIcon::Question, MsgButtons::OkCancel, "Remove Saved File",
                       "Do you really want to remove '" + f.project.FilePath("Gone.sav") + "'?"}));
        // The list is refreshed after removal; with "ok", only Other remains.
        EXPECT_EQ(Listed(s.window), c.left) << c.answer;
        EXPECT_EQ(f.project.Exists("Gone.sav"), c.left.contains("Gone"));
        // Removing never closes the window as accepted.
        EXPECT_NE(s.window.result(), QDialog::Accepted);
    }
}

TEST(SaveWindow, RemoveWithoutASelectionAsksForOne) {
    SaveLoadFixture f;
    f.WriteSave("Kept", {"Start"});
    SaveWindow s;
    s.window.Command3_Click();
    EXPECT_EQ(OnlyBox(f.state.dialogs),
              (Box{MsgIcon::Information, MsgButtons::Ok, "Remove Saved File", "Please select something."}));
    EXPECT_TRUE(f.project.Exists("Kept.sav"));
}

// The menu's save of a game with nothing in it: the frame, three empty
// counts, the one visited frame, the information block and no variants.
TEST(SaveGameMenu, AnEmptyGameIsSavedItemByItem) {
    SaveLoadFixture f;
    // A variables file holding only its header declares no variables, so the variable count and
    // the variant count at the end are both 0.
    f.project.Write("Config/Variables", {"header"});
    f.game->variables.LoadVariables();
    f.game->CurrentFrameName = "Start";
    f.game->FramesHistory = {"Start"};
    SetModalRunner([](QDialog& window) {
        auto& save = static_cast<frmSaveGame&>(window);
        save.Text1->setText("Empty");
        save.Command2->click();
    });
    mnuSaveGame_Click(*f.game);
    // Each item sits on its own \r\n line, text in double quotes and numbers bare; the date is the
    // current day as MM/dd/yyyy.
    EXPECT_EQ(f.project.ReadBytes("Empty.sav"),
              "\"Start\"\r\n0\r\n0\r\n0\r\n1\r\n\"Start\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"Demo\"\r\n\"My game\"\r\n\"" +
                  QDate::currentDate().toString("MM/dd/yyyy").toLatin1() + "\"\r\n\"Version 3.3.1\"\r\n0\r\n");
}

TEST(SaveGameMenu, TheGameStandsStillWhileTheWindowIsOpen) {
    struct Case {
        bool fromMenu;
        bool timerEnabled;
        QStringList calls;
    };
    for (const Case& c : {Case{true, true, {"PauseTimedEvents", "StartTimedEvents"}},
                          Case{true, false, {"PauseTimedEvents", "StartTimedEvents"}},
                          Case{false, true, {}}}) {
        SaveLoadFixture f;
        f.game->Timer1->SetEnabled(c.timerEnabled);
        bool timerWhileOpen = true;
        QStringList callsWhileOpen;
        // The runner records the timer state and the service calls made before the window ran.
        SetModalRunner([&](QDialog&) {
            timerWhileOpen = f.game->Timer1->Enabled();
            callsWhileOpen = f.saveServices.calls;
        });
        c.fromMenu ? mnuSaveGame_Click(*f.game) : PopupSaveGame(*f.game);
        EXPECT_FALSE(timerWhileOpen);
        // While the window is open, the menu route has called only PauseTimedEvents, and the
        // script route has called nothing.
        EXPECT_EQ(callsWhileOpen, c.calls.mid(0, c.calls.isEmpty() ? 0 : 1));
        EXPECT_EQ(f.game->Timer1->Enabled(), c.timerEnabled);
        EXPECT_EQ(f.saveServices.calls, c.calls);
    }
}

TEST(SaveGameMenu, AReadOnlyProjectFolderSavesIntoTheUsersFolder) {
    SaveLoadFixture f;
    // Every folder is reported unwritable; the previous check is put back right after the save.
    const FolderWritableCheck previous = SetFolderWritableCheck([](const QString&) { return false; });
    f.game->CurrentFrameName = "Cave";
    SetModalRunner([](QDialog& window) {
        auto& save = static_cast<frmSaveGame&>(window);
        save.Text1->setText("Mine");
        save.Command2->click();
    });
    mnuSaveGame_Click(*f.game);
    SetFolderWritableCheck(previous);
    EXPECT_FALSE(f.project.Exists("Mine.sav"));
    // The fallback folder is storyloom/<project name> under the data home.
    EXPECT_TRUE(QFile(f.dataHome.path() + "/storyloom/Demo/Mine.sav").exists());
    // ListSavedGames reads from the same fallback folder.
    EXPECT_EQ(ListSavedGames(), QStringList({"Mine"}));
}

} // namespace
} // namespace storyloom::test
