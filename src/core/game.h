#pragma once

#include "core/frame_file.h"
#include "core/game_services.h"
#include "platform/ui/control_array.h"
#include "state/project_variables.h"

#include <QMainWindow>
#include <QStringList>
#include <map>
#include <memory>

namespace storyloom {

class AnimatedGifControl;
class AnimatedPictures;
class Canvas;
class FormControl;
class FrameControl;
class ImageControl;
class LabelControl;
class PictureBoxControl;
class TimerControl;

// The game window: the game picture with the current frame's background,
// hotspots and text boxes, the frame engine that fills it, the keyboard,
// the frame timer and the end of a game. One instance is made when the
// first game starts and lives until the program ends; ResetAll makes it
// ready for the next game.
class Game : public QMainWindow {
public:
    explicit Game(GameServices* services = nullptr);
    ~Game() override;

    // The window of the running program, or nullptr before the first game.
    static Game* Instance();
    // The one window, made on first use.
    static Game& Create();

    // Takes another set of services (not owned); nullptr gives back the
    // ones that do nothing.
    void SetServices(GameServices* services);
    GameServices& Services() const { return *services_; }

    // Life cycle.
    void Form_Load();
    void ResetAll();
    void StartNewGame();
    void StartUnloading();
    void mnuExit_Click();
    // Shows the window: exactly the game's size in a window, else full screen.
    void ShowGame();
    void Form_KeyDown(int KeyCode, int Shift);
    void Timer1_Timer();
    void TimerUnloadMe_Timer();
    void Form_Unload();
    bool IsUnloaded() const { return unloaded_; }

    // Frames.
    void OpenFrame(const QString& CurrentFrame, bool bWithTransition, qint16 iTransNumber,
                   double dTransitionDuration);
    void CenterWindowAndPictureBox();
    qint16 ReadHotspotCount(const QString& name);

    // Hotspots.
    void LoadAreas();
    void ResetFrameAreas();
    void ShowOrNotShowAreas();

    // Text boxes.
    void LoadTexts();
    void ResetFrameTexts();

    // History of visited frames, oldest first.
    void FramesHistoryAdd(const QString& frame);

    // Controls.
    FormControl* form = nullptr;
    Canvas* canvas = nullptr;
    PictureBoxControl* PictureBox = nullptr;
    ImageControl* BackImage = nullptr;
    PictureBoxControl* CutSceneArea = nullptr;
    ImageControl* ImageTile = nullptr;
    FrameControl* FrameMessageBox = nullptr;
    LabelControl* LabelMessageBox = nullptr;
    PictureBoxControl* PicRipplingWater = nullptr;
    TimerControl* Timer1 = nullptr;
    TimerControl* TimerUnloadMe = nullptr;
    TimerControl* TimerAudioFade = nullptr;
    TimerControl* TimerInventory = nullptr;
    TimerControl* TimerMessageBox = nullptr;
    TimerControl* TimerRipplingWater = nullptr;
    std::unique_ptr<ControlArray<ImageControl>> Area;
    std::unique_ptr<ControlArray<LabelControl>> Text;
    std::unique_ptr<ControlArray<FrameControl>> AniGifBox;
    std::unique_ptr<ControlArray<AnimatedGifControl>> AniGif;
    std::unique_ptr<AnimatedPictures> animatedPictures;

    // Public members.
    ProjectVariables variables;
    qint16 ObjectsCount = 0;
    bool StopMovie = false;
    QStringList FramesHistory;

    // Frame header and the values frames leave behind.
    QString CurrentFrameName;
    qint16 BackgroundKind = 0;
    QString BackgroundValue;
    bool BackgroundTiled = false;
    qint16 HotspotCount = 0;
    bool TimerWithTransition = false;
    qint32 TimerTransitionDuration = 0;
    qint16 TimerTransitionNumber = 0;
    qint16 MergedHotspotIndex = 1;
    qint16 MergedTextIndex = 1;
    qint16 DebugKeyProgress = 0;

    // The four function keys that reveal the Debug menu, in order.
    static constexpr int kDebugKeys[4] = {120, 121, 122, 123}; // F9, F10, F11, F12

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ClearFrameHeader();
    void LoadFrameHeader(const QString& name);
    void DrawBackground();
    void GoToFrame(const QString& name);
    QString HotspotFile() const;
    void ApplyPointer(VisualControl& control, const QString& pointerFile);

    // The animated-picture instance of each hotspot that shows one.
    std::map<int, int> areaAniGif_;
    GameServices* services_;
    GameServices noServices_;
    bool unloaded_ = false;
};

} // namespace storyloom
