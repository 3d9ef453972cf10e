/*
 * Lets the player pick a saved game and rebuilds the running game from it. The dialog lists the
 * saved games; its load button resets the game, reloads the variables, reads the file through a
 * GameRestorer and opens the frame the Resume table maps the saved frame to, pausing between steps
 * so the screen keeps up. ShowLoadGameWindow freezes the frame timer and timed events around the
 * modal window and restores them only when LoadGameCancelled says nothing loaded. That flag and
 * the pause function are process-wide statics.
 */
#include "state/frm_load_game.h"

#include "core/game.h"
#include "platform/dialogs.h"
#include "platform/display_device.h"
#include "platform/event_wait.h"
#include "platform/file_lookup.h"
#include "platform/modal_window.h"
#include "platform/runtime_error.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/screen_pointer.h"
#include "platform/ui/timer_control.h"
#include "project/frm_welcome.h"
#include "project/interface_texts.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/record_reader.h"
#include "project/resolutions.h"
#include "state/game_snapshot.h"
#include "state/saved_game_file.h"
#include "state/saved_games_folder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace storyloom {

namespace {

// The pointer while a game loads: the arrow with the hourglass.
constexpr int kArrowAndHourglass = 13;
constexpr int kPauseMs = 300;
// The Resume table starts with a header the editor writes.
constexpr int kResumeHeaderItems = 6;

void PauseBetweenSteps() {
    LetEventsRunFor(kPauseMs);
}

// Function-local static, so it exists whenever it is first called; empty means the built-in pause.
LoadPause& PauseInUse() {
    static LoadPause pause;
    return pause;
}

void Pause() {
    if (PauseInUse())
        PauseInUse()();
    else
        PauseBetweenSteps();
}

} // namespace

bool& LoadGameCancelled() {
    static bool cancelled = false;
    return cancelled;
}

LoadPause SetLoadPause(LoadPause pause) { return std::exchange(PauseInUse(), std::move(pause)); }

// The widgets are made without a parent; the layouts give them this window as parent. Auto-default
// is off so Enter presses no button.
frmLoadGame::frmLoadGame(QWidget* parent)
    : QDialog(parent), Label1(new QLabel), List1(new QListWidget), Command2(new QPushButton), Command1(new QPushButton) {
    Label1->setObjectName(QStringLiteral("Label1"));
    List1->setObjectName(QStringLiteral("List1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setObjectName(QStringLiteral("Command1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (QPushButton* button : {Command2, Command1}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(List1);
    layout->addLayout(buttons);
    resize(360, 300);

    connect(List1, &QListWidget::itemDoubleClicked, this, &frmLoadGame::List1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &frmLoadGame::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmLoadGame::Command2_Click);
    // Runs last, once every widget exists.
    Form_Load();
}

void frmLoadGame::Form_Load() {
    RunStepsIgnoringErrors({
        [this] { setWindowTitle(UiTexts(17)); },
        [this] { Label1->setText(UiTexts(18)); },
        [this] { Command2->setText(UiTexts(19)); },
        [this] { Command1->setText(UiTexts(11)); },
    });
    CenterOnScreen(*this);
}

void frmLoadGame::LoadSaveGames() { ShowSavedGamesIn(*List1); }

QString frmLoadGame::GetResumeLocation(const QString& sFrameName) {
    const QString table = ProjectPaths().ConfigPath + QStringLiteral("Resume");
    if (sFrameName.isEmpty() || !FileExists(table)) return sFrameName;
    QString result = sFrameName;
    try {
        RecordReader reader = RecordReader::Open(table);
        // After the header items, pairs of a saved frame and a resume frame follow.
        reader.SkipItems(kResumeHeaderItems);
        const QString saved = sFrameName.toLower();
        while (!reader.AtEnd()) {
            const QString from = reader.ReadString();
            const QString to = reader.ReadString();
            // No break: a later match replaces an earlier one, so pairs (Cave, Hall) and (cave,
            // Yard) with a saved CAVE give Yard.
            if (from.toLower() == saved && !to.isEmpty()) result = to;
        }
    } catch (const RuntimeError&) {
        // A read error anywhere drops a match already found.
        return sFrameName;
    }
    return result;
}

void frmLoadGame::Command1_Click() {
    LoadGameCancelled() = true;
    // QDialog::reject, not the override, which would call back here.
    QDialog::reject();
}

void frmLoadGame::reject() { Command1_Click(); }

void frmLoadGame::List1_DblClick() { Command2_Click(); }

void frmLoadGame::Command2_Click() {
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected()) {
        ShowMessage(MsgIcon::Information, MsgButtons::Ok, UiTexts(17), UiTexts(9));
        return;
    }
    const QString name = item->text();
    const ProjectInformation& info = ProjectInfo();
    ScreenPointer& pointer = ScreenPointer::Instance();

    // The game is rebuilt in place, its picture hidden and the hourglass shown until the resumed
    // frame is up.
    Game& game = Game::Create();
    game.PictureBox->SetVisible(false);
    pointer.SetMousePointer(kArrowAndHourglass);
    Pause();

    frmWelcome* welcome = frmWelcome::Instance();
    if (info.SkipWelcomeScreen) {
        const auto& requested = SavedGameHooksInUse().ResolutionOnLoadGame;
        // A code of 0, or no hook, keeps the resolution.
        if (const int code = requested ? requested() : 0; code != 0) SwitchDisplayResolution(code);
    } else if (welcome && welcome->chkResolution->Visible() && welcome->chkResolution->Value() == 1 &&
               info.OfferResolutionChange == 1) {
        hide();
        welcome->hide();
        SwitchDisplayResolution(info.DisplayResolution + 1);
    }

    Pause();
    game.ResetAll();
    Pause();
    // Variables reload after the reset and before the file is read, so the file's values are
    // written over freshly loaded variables.
    game.variables.LoadVariables();
    Pause();

    const QString file = FindSavedGame(name);
    // The project-folder path only names the file in the error message when no saved game is
    // found.
    const QString shownPath = file.isEmpty() ? ProjectPaths().ProjectPath + name + QStringLiteral(".sav") : file;
    QString frame;
    GameRestorer restorer(game);
    const bool loaded = RunProcedure({QStringLiteral(" Unable to load '") + shownPath + QStringLiteral("'.")}, [&] {
        // Throwing lets RunProcedure report the missing file like any other failure.
        if (file.isEmpty()) throw RuntimeError(RuntimeError::FileNotFound);
        frame = ReadSavedGame(file, restorer);
    });
    if (!loaded) {
        // The window stays open for another choice; the hourglass must not
        // stay on the screen for the rest of the run.
        pointer.SetMousePointer(0);
        return;
    }
    accept();
    Pause();

    game.OpenFrame(GetResumeLocation(frame), false, 0, 0);
    Pause();

    game.PictureBox->SetVisible(true);
    game.ShowGame();
    // A loaded game clears the flag so ShowLoadGameWindow leaves the timers as the new frame set
    // them.
    LoadGameCancelled() = false;
    if (!info.SkipWelcomeScreen && welcome) welcome->hide();
    Pause();
    pointer.SetMousePointer(0);
}

void ShowLoadGameWindow(Game& game, bool bAbortIfATimerIsEnabled) {
    if (bAbortIfATimerIsEnabled) {
        const auto& running = SavedGameHooksInUse().AnyObjectTimerRunning;
        if (running && running(game)) return;
    }
    // The frame timer's state is kept to restore after a cancelled window.
    const bool timerWasEnabled = game.Timer1->Enabled();
    game.Timer1->SetEnabled(false);
    game.Services().PauseTimedEvents();
    // Cleared first: only Cancel or closing the window sets it again.
    LoadGameCancelled() = false;
    {
        // Over the game window, also when it fills the screen.
        frmLoadGame window(&game);
        window.LoadSaveGames();
        ShowModal(window);
    }
    // A loaded game returns here with the flag clear; a failed load followed by Cancel restores
    // the timers.
    if (!LoadGameCancelled()) return;
    // The game window may have gone while the window was open (the game ended).
    if (Game* still = Game::Instance(); still == &game) {
        game.Timer1->SetEnabled(timerWasEnabled);
        game.Services().StartTimedEvents();
    }
}

// The menu opens the window even while an object timer runs.
void mnuLoadGame_Click(Game& game) { ShowLoadGameWindow(game, false); }

void PopupLoadGame(Game& game) { ShowLoadGameWindow(game, true); }

// Without a parent, and nothing is paused around it.
void ShowLoadGameFromWelcome() {
    frmLoadGame window;
    window.LoadSaveGames();
    ShowModal(window);
}

namespace {

// Runs during static initialisation of this file, handing ShowLoadGameFromWelcome to
// SetLoadGameHandler; the bool is never read.
const bool registered = [] {
    SetLoadGameHandler(ShowLoadGameFromWelcome);
    return true;
}();

} // namespace

} // namespace storyloom
