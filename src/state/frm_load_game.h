#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace storyloom {

class Game;

// The window that lists the saved games and loads the one the player picks:
// it rebuilds the game from the file and opens the frame the game resumes
// at. It is shown modally, from the game window or from the welcome screen,
// and made anew for each opening.
class frmLoadGame : public QDialog {
public:
    explicit frmLoadGame(QWidget* parent = nullptr);

    QLabel* Label1;
    QListWidget* List1;
    QPushButton* Command2; // load the selected game
    QPushButton* Command1; // cancel

    // Fills List1 with the saved games, oldest first. Callers call it
    // before showing the window.
    void LoadSaveGames();

    // The frame a game saved in `sFrameName` resumes at: the project's
    // Resume table may send it elsewhere (letter case of the saved frame
    // ignored, the last matching pair wins, a pair without a resume frame
    // does not count). Without a table, or when the table cannot be read,
    // the saved frame itself.
    static QString GetResumeLocation(const QString& sFrameName);

    void Command1_Click();
    void Command2_Click();
    void List1_DblClick();

    // Closing the window any other way (Esc, the window manager) cancels.
    void reject() override;

private:
    void Form_Load();
};

// Set by the load window's Cancel; cleared when ShowLoadGameWindow opens the
// window and once a game has loaded.
bool& LoadGameCancelled();

// Opens the load window over the game, the game standing still meanwhile.
// With `bAbortIfATimerIsEnabled` (a script asks) nothing opens while an
// object timer runs. A cancelled window leaves the frame timer and the timed
// events as they were; a loaded game leaves them as its frame set them.
void ShowLoadGameWindow(Game& game, bool bAbortIfATimerIsEnabled);
void mnuLoadGame_Click(Game& game);
void PopupLoadGame(Game& game);

// The welcome screen's Load: the window filled and shown at once.
void ShowLoadGameFromWelcome();

// What loading does between its steps so that the screen can catch up: let
// pending events run and sleep 300 ms. Tests replace it; gives back the one
// it replaces (an empty function restores it).
using LoadPause = std::function<void()>;
LoadPause SetLoadPause(LoadPause pause);

} // namespace storyloom
