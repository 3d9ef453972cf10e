#pragma once

#include "media/sound_channel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace storyloom {

class Game;
class VisualControl;

// Where the frame's video plays (the arguments of PlayMovieWithStop).
struct FrameVideo {
    QString path; // already located
    bool inCutSceneArea = false;
    bool stretched = false;
    qint32 left = 0, top = 0, width = 0, height = 0; // pixels
};

// What the game window asks of the subsystems around it: sounds, video,
// scripts, transitions, the water effect, timed events, menus, the pointer
// and the inventory. Each of them takes over its calls by overriding them in
// the services the window uses; until then a call does nothing and the game
// plays without that subsystem. Tests record the calls to check their order.
class GameServices {
public:
    virtual ~GameServices() = default;

    // Timed events and object timers.
    virtual void ResetTimedEvents() {}
    virtual void StartTimedEvents() {}
    virtual void PauseTimedEvents() {}

    // Scripts. RunFrameScript runs a frame script with iHotspotNumber 0 and
    // tells whether it asked to stop the game (bStopGame).
    virtual void DecideControlsReferencesMode() {}
    // ControlsReferencesMode back to 0 and no resolution requested for
    // loaded games.
    virtual void ResetScriptSettings() {}
    virtual void LoadProcedures() {}
    virtual void LoadScriptTimeOut() {}
    // Clears what the Action object holds.
    virtual void ResetModule() {}
    virtual bool RunFrameScript(const QString& script) {
        (void)script;
        return false;
    }

    // Sounds.
    // Stores a frame's channel row unless the action that led here left a
    // request of its own on that channel; true when it was stored.
    virtual bool StoreFrameChannelRow(int channel, const ChannelSettings& row) {
        (void)channel, (void)row;
        return false;
    }
    virtual void SetFadeDuration(double seconds) { (void)seconds; }
    virtual void StopAnyWavOrMP3() {}
    virtual void StopChannelPlayer(int channel) { (void)channel; }
    virtual bool IsFilePlaying(const QString& path) {
        (void)path;
        return false;
    }
    // Stops the player serving `channel` and starts `path` on it: playCount
    // 0 repeats without end, 1 plays once; volume on the files' 0 to 10 scale.
    virtual void StartChannelSound(int channel, const QString& path, int playCount, double volume) {
        (void)channel, (void)path, (void)playCount, (void)volume;
    }
    virtual void PlaySoundChannels(const QString& chnPath) { (void)chnPath; }
    virtual void PlayChannels() {}
    virtual void EnableTimerAudioFade() {}
    virtual void FadeStep(double progress) { (void)progress; }
    virtual void StopAllPlayers() {}
    virtual void ClearAudioWarning() {}

    // Video.
    virtual void PlayMovieWithStop(const FrameVideo& video) { (void)video; }
    virtual void StopMovie() {}
    virtual void CloseMovie() {}
    virtual QString MovieStatus() { return {}; }

    // Transitions.
    virtual void InitializeTransitions() {}
    virtual void TransitionStep1(qint16 iTransNumber) { (void)iTransNumber; }
    virtual void TransitionStep2(qint16 iTransNumber, double dTransitionDuration) {
        (void)iTransNumber, (void)dTransitionDuration;
    }
    virtual void ClearTransitionErrorShown() {}

    // The rippling-water effect. StopWaveEffect waits for the running step.
    virtual void StopWaveEffect() {}
    virtual bool LoadWaveEffectIfAny(const QString& frame) {
        (void)frame;
        return false;
    }
    virtual void StartWaveEffect() {}

    // Menus and the keyboard commands behind them.
    virtual void ShowMenus() {}
    virtual void HideMenus() {}
    virtual bool MenusVisible() const { return false; }
    virtual void ShowDebugMenu() {}
    virtual bool DebugMenuVisible() const { return false; }
    virtual bool EffectsDisabled() const { return false; }
    virtual void LoadMenuSettings() {}
    virtual void RebuildFrameList() {}
    virtual void mnuLoadGame_Click() {}
    virtual void mnuSaveGame_Click() {}
    virtual QJsonObject MenusState() const { return {}; }

    // The pointer.
    virtual void ResetDefaultPointer() {}
    // The game's default pointer on a control (a hotspot without its own).
    virtual void ApplyDefaultPointer(VisualControl& control) { (void)control; }
    virtual void SetScreenPointerArrow() {}
    virtual void SetScreenPointerDefault() {}

    // The inventory and the in-frame message. DestroyItemSlots empties the
    // strip (ObjectsCount is the window's); ResetInventory lays it out anew.
    virtual void DestroyItemSlots() {}
    virtual void ResetInventory() {}
    virtual bool InventoryMoving() const { return false; }
    virtual void BringInventoryToFront() {}
    virtual QJsonArray InventoryNames() const { return {}; }
    virtual QJsonObject MessageState() const { return {{"visible", false}, {"text", ""}}; }

    // The end of the game window: the display mode, the welcome screen or
    // the end of the program.
    virtual void RestoreDisplayMode() {}
    virtual void AfterGameWindowUnloaded();
};

} // namespace storyloom
