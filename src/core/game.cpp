/*
 * Builds and runs the single game window, which holds the picture controls, control arrays and
 * timers and reaches everything outside itself through a GameServices chain. Create makes the
 * window once, installs the service links in a fixed order and then runs Form_Load. ResetAll,
 * StartNewGame and ShowGame then prepare a game and show it. Timer1 changes frames by its Tag, and
 * the keyboard toggles the menus and opens load, save, exit and a debug menu. Leaving goes through
 * StartUnloading, a short timer and Form_Unload, which halts the media and hands over to
 * AfterGameWindowUnloaded.
 */
#include "core/game.h"

#include "core/core_services.h"
#include "core/display_services.h"

#include "core/game_flags.h"
#include "effects/effects_services.h"
#include "media/animated_pictures.h"
#include "media/media_services.h"
#include "platform/dialogs.h"
#include "platform/display_device.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"
#include "platform/ui/twips.h"
#include "project/interface_texts.h"
#include "project/procedure_guard.h"
#include "project/program_start.h"
#include "project/project_information.h"
#include "script/script_services.h"
#include "state/inventory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

namespace storyloom {

namespace {

// Holds the first Game made; Instance returns it and that window's destructor clears it.
Game*& InstancePointer() {
    static Game* instance = nullptr;
    return instance;
}

constexpr int kKeyEscape = 27;
// Control alone as ShiftStateOf builds it; Ctrl with Shift gives 3 and does not match.
constexpr int kShiftCtrl = 2;

} // namespace

// The default for a link: the call passes down the chain when there is a next link, so only the
// last link runs the exit logic below.
void GameServices::AfterGameWindowUnloaded() {
    if (next_) {
        next_->AfterGameWindowUnloaded();
        return;
    }
    // Without a welcome screen to go back to, leaving the game ends the program.
    if (ProjectInfo().SkipWelcomeScreen || !ShowWelcomeScreen()) QCoreApplication::exit(0);
}

// Without services, calls go to the window's own noServices_ member, so services_ is never null.
// Only the first window made becomes the instance.
Game::Game(GameServices* services) : services_(services ? services : &noServices_) {
    CreateControls();
    if (!InstancePointer()) InstancePointer() = this;
}

Game::~Game() {
    if (InstancePointer() == this) InstancePointer() = nullptr;
    // The arrays refer to controls this window owns; let go of them first.
    animatedPictures.reset();
    // The canvas refers to the form, which as the first control made would
    // otherwise go before it.
    delete canvas;
    canvas = nullptr;
}

Game* Game::Instance() { return InstancePointer(); }

// Makes the window only on the first call; later calls return the existing instance. Deletion on
// close is turned off, so closing the window leaves the object alive.
Game& Game::Create() {
    if (!InstancePointer()) {
        auto* game = new Game();
        game->setAttribute(Qt::WA_DeleteOnClose, false);
        // The menus, the pointer, the in-frame message and the clicks.
        CoreServices::Install(*game);
        InstallDisplayServices(*game); // ahead of the script link: it extends the reset
        // Frame scripts, action scripts and the script host's settings.
        InstallScriptServices(*game);
        // The inventory strip, its items and their drag and drop.
        InstallInventory(*game);
        // Frame transitions, the rippling water and their menu switches.
        EffectsServices::Install(*game);
        // Sound channels, video and the animated pictures.
        InstallMediaServices(*game);
        // Runs after every link is installed, so its InitializeTransitions call goes through the
        // whole chain.
        game->Form_Load();
    }
    return *InstancePointer();
}

// A null pointer falls back to noServices_, keeping services_ valid.
void Game::SetServices(GameServices* services) { services_ = services ? services : &noServices_; }

// Every control is owned by the window. Element 0 of each array is a hidden template that later
// elements are loaded from. The form is made first; PictureBox sits in the form and the other
// pictures sit in PictureBox.
void Game::CreateControls() {
    form = new FormControl(QStringLiteral("Game"), this);
    form->SetBackColor(kVbBlack);

    PictureBox = new PictureBoxControl(QStringLiteral("PictureBox"), this);
    PictureBox->SetContainer(form);
    PictureBox->SetBackColor(kVbBlack);

    BackImage = new ImageControl(QStringLiteral("BackImage"), this);
    BackImage->SetContainer(PictureBox);
    BackImage->SetStretch(true);

    auto* area0 = new ImageControl(QStringLiteral("Area"), this);
    area0->SetContainer(PictureBox);
    area0->SetVisible(false);
    Area = std::make_unique<ControlArray<ImageControl>>(area0);

    auto* text0 = new LabelControl(QStringLiteral("Text"), this);
    text0->SetContainer(PictureBox);
    text0->SetVisible(false);
    text0->SetBackStyle(LabelControl::kTransparent);
    text0->SetAutoSize(true);
    Text = std::make_unique<ControlArray<LabelControl>>(text0);

    ImageTile = new ImageControl(QStringLiteral("ImageTile"), this);
    ImageTile->SetContainer(PictureBox);
    ImageTile->SetVisible(false);

    auto* box0 = new FrameControl(QStringLiteral("AniGifBox"), this);
    box0->SetContainer(PictureBox);
    box0->SetVisible(false);
    auto* gif0 = new AnimatedGifControl(QStringLiteral("AniGif"), this);
    gif0->SetContainer(box0);
    AniGifBox = std::make_unique<ControlArray<FrameControl>>(box0);
    AniGif = std::make_unique<ControlArray<AnimatedGifControl>>(gif0);
    // The callback brings the window to the front again, but only while it is shown.
    animatedPictures = std::make_unique<AnimatedPictures>(*AniGifBox, *AniGif, [this] {
        if (isVisible()) activateWindow();
    });

    CutSceneArea = new PictureBoxControl(QStringLiteral("CutSceneArea"), this);
    CutSceneArea->SetContainer(PictureBox);
    CutSceneArea->SetVisible(false);
    CutSceneArea->SetBackColor(kVbBlack);

    PicRipplingWater = new PictureBoxControl(QStringLiteral("PicRipplingWater"), this);
    PicRipplingWater->SetContainer(PictureBox);
    PicRipplingWater->SetVisible(false);

    FrameMessageBox = new FrameControl(QStringLiteral("FrameMessageBox"), this);
    FrameMessageBox->SetContainer(PictureBox);
    FrameMessageBox->SetVisible(false);
    LabelMessageBox = new LabelControl(QStringLiteral("LabelMessageBox"), this);
    LabelMessageBox->SetContainer(FrameMessageBox);

    // Makes a named timer owned by the window. An interval of 0 leaves the timer to be set later,
    // and only TimerRipplingWater starts enabled.
    auto timer = [this](const char* name, bool enabled, int interval) {
        auto* t = new TimerControl(QString::fromLatin1(name), this);
        t->SetInterval(interval);
        t->SetEnabled(enabled);
        return t;
    };
    Timer1 = timer("Timer1", false, 0);
    // Handlers are set here only for Timer1 and TimerUnloadMe.
    Timer1->onTimer = [this](TimerControl&) { Timer1_Timer(); };
    TimerUnloadMe = timer("TimerUnloadMe", false, 100);
    TimerUnloadMe->onTimer = [this](TimerControl&) { TimerUnloadMe_Timer(); };
    TimerAudioFade = timer("TimerAudioFade", false, 100);
    TimerInventory = timer("TimerInventory", false, 2000);
    TimerMessageBox = timer("TimerMessageBox", false, 0);
    TimerRipplingWater = timer("TimerRipplingWater", true, 50);

    canvas = new Canvas(*form, this);
    // The canvas takes no focus and the window takes strong focus, so key presses reach the
    // window's keyPressEvent.
    canvas->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(canvas);
    setFocusPolicy(Qt::StrongFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

void Game::Form_Load() {
    move(0, 0);
    services_->InitializeTransitions();
    // The menu captions come with the menu bar.
}

void Game::ResetAll() {
    // The whole reset runs inside one RunProcedure with the start-up message. The loading steps
    // below run afterwards, each as its own step.
    RunProcedure({QStringLiteral(" Unable to initialize the program. "), true, false}, [this] {
        Timer1->SetEnabled(false);
        Timer1->SetInterval(0);
        TimerRipplingWater->SetEnabled(false);
        services_->ResetTimedEvents();
        variables.Clear();
        ObjectsCount = 0;
        services_->DestroyItemSlots();
        FramesHistory.clear();
        form->SetBackColor(kVbBlack);
        PictureBox->SetBackColor(kVbBlack);
        services_->ClearTransitionErrorShown();
        services_->ClearAudioWarning();
        services_->ResetScriptSettings();
        CutSceneArea->SetVisible(false);
        services_->StopMovie();
        StopMovie = true;
        GameFlags().InterruptRequested = true;
        PicRipplingWater->SetEnabled(false);
        // Cleared so that Timer1 ticks change frames again instead of disabling the timer.
        GameFlags().GameStopped = false;
        // Centring runs before BackImage is sized, and it also shows or hides the menus for the
        // window mode.
        CenterWindowAndPictureBox();
        const ProjectInformation& info = ProjectInfo();
        BackImage->Move(0, 0, PixelsToTwips(info.GameWidth), PixelsToTwips(info.GameHeight));
        LabelMessageBox->SetAutoSize(true);
        LabelMessageBox->SetVisible(false);
        FrameMessageBox->SetVisible(false);
        services_->ResetDefaultPointer();
        services_->ResetInventory();
    });
    RunStepsIgnoringErrors({
        [this] { services_->RebuildFrameList(); },
        [this] { services_->LoadProcedures(); },
        [this] { services_->LoadMenuSettings(); },
        [this] { services_->StopAllPlayers(); },
        [this] { services_->LoadScriptTimeOut(); },
    });
}

// Loads the variables, then opens the project's start frame without a transition.
void Game::StartNewGame() {
    variables.LoadVariables();
    OpenFrame(ProjectInfo().StartFrame, false, 0, 0);
}

void Game::ShowGame() {
    // Cleared so that a later Form_Unload runs again for this game.
    unloaded_ = false;
    const ProjectInformation& info = ProjectInfo();
    if (info.RunInWindow) {
        // The client area is the game picture, exactly.
        canvas->setFixedSize(info.GameWidth, info.GameHeight);
        showNormal();
        adjustSize();
    } else {
        // Lifts the fixed size left by a windowed run, so the canvas can fill the screen.
        canvas->setMinimumSize(0, 0);
        canvas->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Without a window manager (a kiosk, a bare X server) nobody honours
        // the full-screen request: cover the screen ourselves as well.
        if (QScreen* where = screen()) setGeometry(where->geometry());
        showFullScreen();
    }
    activateWindow();
    setFocus();
}

// Sizes the form and PictureBox to the game picture in twips. In a window, it shows the menus,
// sets the title to the game title plus a space and centres the window on the primary screen. Full
// screen, it passes the virtual display size to the canvas, clears the title and hides the menus.
void Game::CenterWindowAndPictureBox() {
    const ProjectInformation& info = ProjectInfo();
    const int width = info.GameWidth, height = info.GameHeight;
    // The window's client area is the game picture; full screen, the canvas
    // centres and scales it on black.
    form->Move(0, 0, PixelsToTwips(width), PixelsToTwips(height));
    PictureBox->Move(0, 0, PixelsToTwips(width), PixelsToTwips(height));
    canvas->SetVirtualScreen(info.RunInWindow ? std::nullopt : VirtualDisplaySize());
    if (info.RunInWindow) {
        services_->ShowMenus();
        setWindowTitle(info.GameTitle + QStringLiteral(" "));
        canvas->setFixedSize(width, height);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->geometry();
            // adjustSize comes first so that frameGeometry includes the fixed canvas. For example,
            // a 1920×1080 screen and an 806×629 frame give 960−403=557 and 540−314=226.
            adjustSize();
            move(available.width() / 2 - frameGeometry().width() / 2,
                 available.height() / 2 - frameGeometry().height() / 2);
        }
    } else {
        setWindowTitle(QString());
        services_->HideMenus();
    }
}

// Skips a frame that repeats the last entry, then trims from the oldest end so that at most 20
// entries remain.
void Game::FramesHistoryAdd(const QString& frame) {
    if (!FramesHistory.isEmpty() && FramesHistory.last() == frame) return;
    FramesHistory.append(frame);
    while (FramesHistory.size() >= 21) FramesHistory.removeFirst();
}

void Game::Form_KeyDown(int KeyCode, int Shift) {
    const ProjectInformation& info = ProjectInfo();
    // Escape toggles the menus only when no video plays and no transition runs, but it always
    // raises the stop flags for the video and scripts.
    if (KeyCode == kKeyEscape) {
        const bool videoPlaying = services_->MovieStatus().toLower() == QStringLiteral("playing");
        if (!videoPlaying && !GameFlags().TransitionRunning) {
            if (services_->MenusVisible())
                services_->HideMenus();
            else
                services_->ShowMenus();
        }
        StopMovie = true;
        GameFlags().InterruptRequested = true;
    }
    // Ctrl+L and Ctrl+S work unless the project disables loading or saving; Ctrl+Q always asks
    // about exiting.
    if (Shift == kShiftCtrl) {
        if (KeyCode == 'L' && !info.DisableLoadGame) services_->mnuLoadGame_Click();
        if (KeyCode == 'S' && !info.DisableSaveGame) services_->mnuSaveGame_Click();
        if (KeyCode == 'Q') mnuExit_Click();
    }
    // Each key that matches the next expected key of kDebugKeys advances DebugKeyProgress. The
    // fourth match, at progress 3, opens the debug menu and starts over. Any other key sets the
    // progress back to 0.
    if (KeyCode == kDebugKeys[DebugKeyProgress]) {
        if (DebugKeyProgress == 3) {
            DebugKeyProgress = 0;
            services_->ShowDebugMenu();
        } else {
            ++DebugKeyProgress;
        }
    } else {
        DebugKeyProgress = 0;
    }
}

void Game::mnuExit_Click() {
    const MsgAnswer answer =
        ShowMessage(MsgIcon::Question, MsgButtons::YesNo, ProjectInfo().GameTitle, UiTexts(10));
    // Only a Yes answer starts unloading.
    if (answer == MsgAnswer::Yes) StartUnloading();
}

void Game::StartUnloading() {
    // The stop flags go up at once, so a playing video or a running script ends before the timer
    // fires.
    StopMovie = true;
    GameFlags().InterruptRequested = true;
    TimerRipplingWater->SetEnabled(false);
    // The window goes only after the handler that asked for it has returned.
    TimerUnloadMe->SetInterval(100);
    TimerUnloadMe->SetEnabled(true);
}

void Game::TimerUnloadMe_Timer() {
    // Disables itself first, so each request unloads only once.
    TimerUnloadMe->SetEnabled(false);
    Form_Unload();
}

void Game::Form_Unload() {
    // Because of this guard, a close event and the unload timer never both run the teardown.
    if (unloaded_) return;
    unloaded_ = true;
    // The window is hidden and pending events run before the media stop; each stop then runs as
    // its own step.
    hide();
    QCoreApplication::processEvents();
    // Everything that moves stops, as when a game is stopped.
    RunStepsIgnoringErrors({
        [this] {
            StopMovie = true;
            GameFlags().InterruptRequested = true;
            QCoreApplication::processEvents();
        },
        [this] { Timer1->SetEnabled(false); },
        [this] { TimerMessageBox->SetEnabled(false); },
        [this] { services_->PauseTimedEvents(); },
        [this] { services_->StopMovie(); },
        [this] { services_->CloseMovie(); },
        [this] { services_->StopAllPlayers(); },
    });
    // Unloads the loaded elements from the highest index down, leaving only template 0.
    RunStepsIgnoringErrors({[this] {
        while (AniGif->UBound() >= 1) AniGif->Unload(AniGif->UBound());
    }});
    RunStepsIgnoringErrors({[this] { services_->RestoreDisplayMode(); }});
    QCoreApplication::processEvents();
    // Comes last, when the window is hidden and halted; the end of the chain may return to the
    // welcome screen or exit the program.
    services_->AfterGameWindowUnloaded();
}

void Game::Timer1_Timer() {
    RunGuarded(
        [this] {
            // While the inventory slides, the timer only changes its interval to 1000 ms and waits
            // for the next tick.
            if (services_->InventoryMoving()) {
                // Frames do not change under a sliding inventory: try again later.
                Timer1->SetInterval(1000);
                return;
            }
            if (GameFlags().GameStopped) {
                Timer1->SetEnabled(false);
                return;
            }
            // The Tag holds the target frame, and an empty Tag stays on this frame. "[last visited
            // frame]" drops the current entry and goes to the one before it: history A,B,C leaves
            // A,B and goes to B. With one entry, nothing happens.
            services_->FadeStep(1);
            const QString target = Timer1->Tag();
            const QString lower = target.toLower();
            if (lower.isEmpty()) return;
            if (lower == QStringLiteral("[last visited frame]")) {
                if (FramesHistory.size() > 1) {
                    FramesHistory.removeLast();
                    GoToFrame(FramesHistory.last());
                }
                return;
            }
            GoToFrame(target);
        },
        [](const RuntimeError&) {});
}

// Without the timer transition, the frame opens directly. With it, the transition's first step
// runs before OpenFrame, which gets the duration in seconds, for example 1500 ms becomes 1.5.
void Game::GoToFrame(const QString& name) {
    if (!TimerWithTransition) {
        OpenFrame(name, false, 0, 0);
    } else {
        services_->TransitionStep1(TimerTransitionNumber);
        OpenFrame(name, true, TimerTransitionNumber, TimerTransitionDuration / 1000.0);
    }
}

namespace {

// Maps a Qt key to the codes Form_KeyDown compares: F1–F12 become 112–123, so F5 gives 116.
// Letters, digits and space keep Qt's values, which are their ASCII codes. Any other key gives 0,
// which keyPressEvent hands to QMainWindow.
int KeyCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
    }
    // Letters, digits and the space bar share their codes.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return key;
    return 0;
}

// Shift is bit 1, Control bit 2 and Alt bit 4, so Ctrl+Shift gives 3.
int ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

} // namespace

void Game::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCodeOf(*event);
    if (code == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    Form_KeyDown(code, ShiftStateOf(event->modifiers()));
}

void Game::closeEvent(QCloseEvent* event) {
    // Closing the window unloads it, as the exit command would after its question.
    event->accept();
    Form_Unload();
}

} // namespace storyloom
