#pragma once

#include "core/game.h"
#include "core/game_services.h"
#include "project/record_value.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace storyloom::test {

// The items of a frame file, group by group, as the editor writes them.
struct FrameDescription {
    int kind = 0;
    QString value = "0";
    bool tiled = false;
    bool restartSound = false;
    QString sound{};
    bool timer = false;
    RecordValue timerSeconds = 0;
    QString timerTarget{};
    QString video{};
    // Optional groups; a file stops after `groups` of them (0 = only items 1 to 10).
    int groups = 8;
    bool stopAllSounds = false;
    bool stopSecondSound = false;
    QString secondSound{};
    bool videoNatural = false, videoInCutScene = false;
    int videoRect[4] = {0, 0, 0, 0};
    bool soundLoops = true;
    bool timerWithTransition = false;
    int timerTransitionDuration = 0;
    int timerTransitionNumber = 0;
    bool scriptEnabled = false;
    QString script{};
    int fadeMs = 0;
    std::vector<std::vector<RecordValue>> channelRows{}; // each of 5 values
    bool videoBefore = false;
};
std::vector<RecordValue> FrameItems(const FrameDescription& frame);

// One hotspot record.
struct HotspotDescription {
    int number = 1;
    int left = 0, top = 0, width = 300, height = 300;
    int animated = 0;
    bool hasPicture = false;
    QString picture{};
    int stretch = 0;
    QString pointer{};
    int conditions = 0;
    QStringList mustBeFalse{}, mustBeTrue{};
    std::optional<RecordValue> speed{};
};
std::vector<RecordValue> HotspotItems(const std::vector<HotspotDescription>& hotspots);

// One text-box record.
struct TextDescription {
    int number = 1;
    QString caption = "Hello";
    double left = 150, top = 150;
    bool bold = false, italic = false;
    QString font = "Arial";
    double size = 10;
    bool strike = false, underline = false;
    qint32 colour = 0xFFFFFF;
};
std::vector<RecordValue> TextItems(const std::vector<TextDescription>& texts);

// Records what the window asks of the subsystems around it, in order.
class RecordingServices : public GameServices {
public:
    QStringList calls;
    bool menusVisible = false;
    QString movieStatus;
    bool inventoryMoving = false;
    bool stopGameInScript = false;
    QStringList playingFiles;
    std::function<void()> onFrameScript;
    int unloadedCount = 0;

    void ResetTimedEvents() override { calls << "ResetTimedEvents"; }
    void StartTimedEvents() override { calls << "StartTimedEvents"; }
    void PauseTimedEvents() override { calls << "PauseTimedEvents"; }
    void StopAllPlayers() override { calls << "StopAllPlayers"; }
    void DecideControlsReferencesMode() override { calls << "DecideControlsReferencesMode"; }
    void ResetModule() override { calls << "ResetModule"; }
    bool RunFrameScript(const QString& script) override {
        calls << "RunFrameScript " + script;
        if (onFrameScript) onFrameScript();
        return stopGameInScript;
    }
    bool StoreFrameChannelRow(int channel, const ChannelSettings& row) override {
        calls << QString("StoreFrameChannelRow %1 %2").arg(channel).arg(row.fileName);
        return true;
    }
    void SetFadeDuration(double seconds) override { calls << QString("SetFadeDuration %1").arg(seconds); }
    void StopAnyWavOrMP3() override { calls << "StopAnyWavOrMP3"; }
    void StopChannelPlayer(int channel) override { calls << QString("StopChannelPlayer %1").arg(channel); }
    bool IsFilePlaying(const QString& path) override { return playingFiles.contains(path); }
    void StartChannelSound(int channel, const QString& path, int playCount, double volume) override {
        calls << QString("StartChannelSound %1 %2 %3 %4").arg(channel).arg(path.section('/', -1)).arg(playCount).arg(volume);
    }
    void PlaySoundChannels(const QString& path) override { calls << "PlaySoundChannels " + path.section('/', -1); }
    void PlayChannels() override { calls << "PlayChannels"; }
    void EnableTimerAudioFade() override { calls << "EnableTimerAudioFade"; }
    void FadeStep(double progress) override { calls << QString("FadeStep %1").arg(progress); }
    void PlayMovieWithStop(const FrameVideo& video) override {
        calls << QString("PlayMovieWithStop %1 %2 %3").arg(video.path.section('/', -1)).arg(video.inCutSceneArea).arg(video.stretched);
    }
    void StopMovie() override { calls << "StopMovie"; }
    QString MovieStatus() override { return movieStatus; }
    void TransitionStep1(qint16 number) override { calls << QString("TransitionStep1 %1").arg(number); }
    void TransitionStep2(qint16 number, double duration) override {
        calls << QString("TransitionStep2 %1 %2").arg(number).arg(duration);
    }
    bool LoadWaveEffectIfAny(const QString& frame) override {
        calls << "LoadWaveEffectIfAny " + frame;
        return false;
    }
    void ShowMenus() override { menusVisible = true; }
    void HideMenus() override { menusVisible = false; }
    bool MenusVisible() const override { return menusVisible; }
    void ShowDebugMenu() override { calls << "ShowDebugMenu"; }
    void mnuLoadGame_Click() override { calls << "mnuLoadGame_Click"; }
    void mnuSaveGame_Click() override { calls << "mnuSaveGame_Click"; }
    bool InventoryMoving() const override { return inventoryMoving; }
    void BringInventoryToFront() override { calls << "BringInventoryToFront"; }
    void AfterGameWindowUnloaded() override { ++unloadedCount; }

    // The calls that name one of `names`, in order.
    QStringList Only(const QStringList& names) const;
};

// Points the project paths at the folder and describes the 40 x 30
// windowed game "Test" that starts at the frame "Start"; no picture stays
// cached from an earlier test.
void UseTestProject(const FixtureProject& project);

// A project folder with a 40 x 30 game, the project paths set to it, a
// clean global state and a game window that records its calls.
struct GameFixture {
    GameFixture();
    ~GameFixture();

    void WriteFrame(const QString& name, const FrameDescription& frame) { project.Write("Frames/" + name + ".fme", FrameItems(frame)); }
    // The texts of the boxes shown since the last call.
    QStringList Messages();

    CleanState state;
    FixtureProject project;
    RecordingServices services;
    Game* game = nullptr;
};

} // namespace storyloom::test
