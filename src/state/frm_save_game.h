#pragma once

#include "state/saved_game_file.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace storyloom {

class Game;

// The window in which the player names the game to save, picks a saved game
// to replace, or removes one. It is shown modally over the game window and
// made anew for each opening.
class frmSaveGame : public QDialog {
public:
    // `snapshot` gives the state to save at the moment SAVE is pressed.
    explicit frmSaveGame(std::function<SavedGame()> snapshot, QWidget* parent = nullptr);

    QLabel* Label2;
    QLineEdit* Text1;
    QListWidget* List1;
    QPushButton* Command2; // save
    QPushButton* Command1; // cancel
    QPushButton* Command3; // remove the selected game

    // Fills List1 with the saved games, oldest first. Callers call it
    // before showing the window.
    void LoadSaveGames();

    void List1_Click();
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // True once a game was written.
    bool Saved() const { return saved_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();

    std::function<SavedGame()> snapshot_;
    bool saved_ = false;
};

// The ten characters a saved game's name may not hold.
bool HasForbiddenCharacter(const QString& name);

// Opens the save window over the game: its frame timer and timed events
// stand still while it is open (the menu item and its shortcut).
void mnuSaveGame_Click(Game& game);
// The same for a script: only the frame timer stands still, the timed
// events go on.
void PopupSaveGame(Game& game);

} // namespace storyloom
