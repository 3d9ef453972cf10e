#include "state/frm_save_game.h"

#include "core/game.h"
#include "platform/dialogs.h"
#include "platform/display_device.h"
#include "platform/modal_window.h"
#include "platform/runtime_error.h"
#include "platform/ui/timer_control.h"
#include "project/interface_texts.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "state/game_snapshot.h"
#include "state/saved_games_folder.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace storyloom {

namespace {

const QString kForbiddenCharacters = QStringLiteral("\\/:*?\"<>|,");
// How the messages list them: a double quote, then the others apart.
const QString kForbiddenList = QStringLiteral("\" \\ / : * ? < > | ,");
const QString kCrLf = QStringLiteral("\r\n");

QString SaveFailure(const QString& path) {
    return QStringLiteral(" Unable to save '") + path + QStringLiteral("'.") + kCrLf +
           QStringLiteral("Verify that this file is not Read-Only and that it does not contain any of the "
                          "following characters: ") +
           kForbiddenList;
}

// The window over the game with the game standing still: its frame timer
// off, and the timed events paused when `pauseTimedEvents`; both as they
// were afterwards.
void OpenSaveGameWindow(Game& game, bool pauseTimedEvents) {
    const bool timerWasEnabled = game.Timer1->Enabled();
    game.Timer1->SetEnabled(false);
    if (pauseTimedEvents) game.Services().PauseTimedEvents();
    {
        // Over the game window, also when it fills the screen.
        frmSaveGame window([&game] { return GameSnapshot(game); }, &game);
        window.LoadSaveGames();
        ShowModal(window);
    }
    game.Timer1->SetEnabled(timerWasEnabled);
    if (pauseTimedEvents) game.Services().StartTimedEvents();
}

} // namespace

bool HasForbiddenCharacter(const QString& name) {
    for (const QChar c : name)
        if (kForbiddenCharacters.contains(c)) return true;
    return false;
}

frmSaveGame::frmSaveGame(std::function<SavedGame()> snapshot, QWidget* parent)
    : QDialog(parent),
      Label2(new QLabel),
      Text1(new QLineEdit),
      List1(new QListWidget),
      Command2(new QPushButton),
      Command1(new QPushButton),
      Command3(new QPushButton),
      snapshot_(std::move(snapshot)) {
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1->setObjectName(QStringLiteral("Text1"));
    List1->setObjectName(QStringLiteral("List1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command3->setObjectName(QStringLiteral("Command3"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A button acts only when it is clicked: Enter must not remove a game.
    for (QPushButton* button : {Command2, Command1, Command3}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Text1);
    layout->addWidget(List1);
    layout->addLayout(buttons);
    resize(360, 300);

    connect(List1, &QListWidget::itemSelectionChanged, this, &frmSaveGame::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmSaveGame::List1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &frmSaveGame::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSaveGame::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmSaveGame::Command3_Click);
    Form_Load();
}

void frmSaveGame::Form_Load() {
    RunStepsIgnoringErrors({
        [this] { setWindowTitle(UiTexts(21)); },
        [this] { Label2->setText(UiTexts(23)); },
        [this] { Command2->setText(UiTexts(25)); },
        [this] { Command1->setText(UiTexts(11)); },
        [this] { Command3->setText(UiTexts(22)); },
    });
    CenterOnScreen(*this);
    // The name box has the focus from the start, so that typing names the game.
    Text1->setFocus();
}

void frmSaveGame::Form_Activate() { Text1->setFocus(); }

void frmSaveGame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(*this);
    Form_Activate();
}

void frmSaveGame::LoadSaveGames() { ShowSavedGamesIn(*List1); }

void frmSaveGame::List1_Click() {
    if (QListWidgetItem* item = List1->currentItem(); item && item->isSelected()) Text1->setText(item->text());
}

void frmSaveGame::List1_DblClick() {
    List1_Click();
    Command2_Click();
}

void frmSaveGame::Command1_Click() { reject(); }

void frmSaveGame::Command2_Click() {
    const QString name = Text1->text();
    if (HasForbiddenCharacter(name)) {
        ShowMessage(MsgIcon::Information, MsgButtons::Ok, ProjectInfo().GameTitle, UiTexts(35) + kCrLf + kForbiddenList);
        return;
    }
    if (name.isEmpty()) {
        ShowMessage(MsgIcon::Information, MsgButtons::Ok, UiTexts(21), UiTexts(23));
        return;
    }
    // A game of that name anywhere the list comes from is the one the
    // player replaces, even when the new file goes to the other folder.
    if (!SavedGameFiles(name).isEmpty() &&
        ShowMessage(MsgIcon::Question, MsgButtons::OkCancel, UiTexts(21),
                    QStringLiteral("'") + name + QStringLiteral("' ") + UiTexts(24)) != MsgAnswer::Ok)
        return;
    const QString path = SaveFolder() + name + QStringLiteral(".sav");
    if (!RunProcedure({SaveFailure(path)}, [&] { WriteSavedGame(path, snapshot_()); })) return;
    saved_ = true;
    accept();
}

void frmSaveGame::Command3_Click() {
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected()) {
        ShowMessage(MsgIcon::Information, MsgButtons::Ok, UiTexts(26), UiTexts(9));
        return;
    }
    const QString name = item->text();
    const QStringList files = SavedGameFiles(name);
    const QString path = files.isEmpty() ? SaveFolder() + name + QStringLiteral(".sav") : NewestSavedGameFile(files);
    if (ShowMessage(MsgIcon::Question, MsgButtons::OkCancel, UiTexts(26),
                    UiTexts(27) + QStringLiteral(" '") + path + QStringLiteral("'?")) != MsgAnswer::Ok)
        return;
    RunProcedure({QStringLiteral(" Unable to remove '") + path + QStringLiteral("'.")}, [&] {
        if (files.isEmpty()) throw RuntimeError(RuntimeError::FileNotFound);
        // The name stands for every file of that name, or it would come back
        // from the other folder.
        for (const QString& file : files)
            if (!QFile::remove(file)) throw RuntimeError(RuntimeError::PathFileAccessError);
    });
    // Whatever was removed leaves the list, also when a second file failed.
    LoadSaveGames();
}

void mnuSaveGame_Click(Game& game) { OpenSaveGameWindow(game, true); }

void PopupSaveGame(Game& game) { OpenSaveGameWindow(game, false); }

} // namespace storyloom
