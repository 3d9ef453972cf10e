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
// and the inventory. The services form a chain: each subsystem is one link
// that overrides the calls it owns, and every other call passes on to the
// next link; a call that reaches the end of the chain does nothing, so the
// game plays without a subsystem that is not there. Tests record the calls
// to check their order.
class GameServices {
public:
    virtual ~GameServices() = default;

    // Adds a link at the end of the chain (not owned).
    void Append(GameServices* link) {
        GameServices* last = this;
        while (last->next_) last = last->next_;
        last->next_ = link;
    }

    // Timed events and object timers.
    virtual void ResetTimedEvents() {
        if (next_) next_->ResetTimedEvents();
    }
    virtual void StartTimedEvents() {
        if (next_) next_->StartTimedEvents();
    }
    virtual void PauseTimedEvents() {
        if (next_) next_->PauseTimedEvents();
    }

    // Scripts. RunFrameScript runs a frame script with iHotspotNumber 0 and
    // tells whether it asked to stop the game (bStopGame).
    virtual void DecideControlsReferencesMode() {
        if (next_) next_->DecideControlsReferencesMode();
    }
    // ControlsReferencesMode back to 0 and no resolution requested for
    // loaded games.
    virtual void ResetScriptSettings() {
        if (next_) next_->ResetScriptSettings();
    }
    virtual void LoadProcedures() {
        if (next_) next_->LoadProcedures();
    }
    virtual void LoadScriptTimeOut() {
        if (next_) next_->LoadScriptTimeOut();
    }
    // Clears what the Action object holds.
    virtual void ResetModule() {
        if (next_) next_->ResetModule();
    }
    virtual bool RunFrameScript(const QString& script) {
        return next_ ? next_->RunFrameScript(script) : false;
    }

    // Sounds.
    // Stores a frame's channel row unless the action that led here left a
    // request of its own on that channel; true when it was stored.
    virtual bool StoreFrameChannelRow(int channel, const ChannelSettings& row) {
        return next_ ? next_->StoreFrameChannelRow(channel, row) : false;
    }
    virtual void SetFadeDuration(double seconds) {
        if (next_) next_->SetFadeDuration(seconds);
    }
    virtual void StopAnyWavOrMP3() {
        if (next_) next_->StopAnyWavOrMP3();
    }
    virtual void StopChannelPlayer(int channel) {
        if (next_) next_->StopChannelPlayer(channel);
    }
    virtual bool IsFilePlaying(const QString& path) {
        return next_ ? next_->IsFilePlaying(path) : false;
    }
    // Stops the player serving `channel` and starts `path` on it: playCount
    // 0 repeats without end, 1 plays once; volume on the files' 0 to 10 scale.
    virtual void StartChannelSound(int channel, const QString& path, int playCount, double volume) {
        if (next_) next_->StartChannelSound(channel, path, playCount, volume);
    }
    virtual void PlaySoundChannels(const QString& chnPath) {
        if (next_) next_->PlaySoundChannels(chnPath);
    }
    virtual void PlayChannels() {
        if (next_) next_->PlayChannels();
    }
    virtual void EnableTimerAudioFade() {
        if (next_) next_->EnableTimerAudioFade();
    }
    virtual void FadeStep(double progress) {
        if (next_) next_->FadeStep(progress);
    }
    virtual void StopAllPlayers() {
        if (next_) next_->StopAllPlayers();
    }
    virtual void ClearAudioWarning() {
        if (next_) next_->ClearAudioWarning();
    }

    // Video.
    virtual void PlayMovieWithStop(const FrameVideo& video) {
        if (next_) next_->PlayMovieWithStop(video);
    }
    virtual void StopMovie() {
        if (next_) next_->StopMovie();
    }
    virtual void CloseMovie() {
        if (next_) next_->CloseMovie();
    }
    virtual QString MovieStatus() {
        return next_ ? next_->MovieStatus() : QString();
    }

    // Transitions.
    virtual void InitializeTransitions() {
        if (next_) next_->InitializeTransitions();
    }
    virtual void TransitionStep1(qint16 iTransNumber) {
        if (next_) next_->TransitionStep1(iTransNumber);
    }
    virtual void TransitionStep2(qint16 iTransNumber, double dTransitionDuration) {
        if (next_) next_->TransitionStep2(iTransNumber, dTransitionDuration);
    }
    virtual void ClearTransitionErrorShown() {
        if (next_) next_->ClearTransitionErrorShown();
    }

    // The rippling-water effect. StopWaveEffect waits for the running step.
    virtual void StopWaveEffect() {
        if (next_) next_->StopWaveEffect();
    }
    virtual bool LoadWaveEffectIfAny(const QString& frame) {
        return next_ ? next_->LoadWaveEffectIfAny(frame) : false;
    }
    virtual void StartWaveEffect() {
        if (next_) next_->StartWaveEffect();
    }

    // Menus and the keyboard commands behind them.
    virtual void ShowMenus() {
        if (next_) next_->ShowMenus();
    }
    virtual void HideMenus() {
        if (next_) next_->HideMenus();
    }
    virtual bool MenusVisible() const {
        return next_ ? next_->MenusVisible() : false;
    }
    virtual void ShowDebugMenu() {
        if (next_) next_->ShowDebugMenu();
    }
    virtual bool DebugMenuVisible() const {
        return next_ ? next_->DebugMenuVisible() : false;
    }
    virtual bool EffectsDisabled() const {
        return next_ ? next_->EffectsDisabled() : false;
    }
    virtual void LoadMenuSettings() {
        if (next_) next_->LoadMenuSettings();
    }
    virtual void RebuildFrameList() {
        if (next_) next_->RebuildFrameList();
    }
    virtual void mnuLoadGame_Click() {
        if (next_) next_->mnuLoadGame_Click();
    }
    virtual void mnuSaveGame_Click() {
        if (next_) next_->mnuSaveGame_Click();
    }
    virtual QJsonObject MenusState() const {
        return next_ ? next_->MenusState() : QJsonObject();
    }

    // The pointer.
    virtual void ResetDefaultPointer() {
        if (next_) next_->ResetDefaultPointer();
    }
    // The game's default pointer on a control (a hotspot without its own).
    virtual void ApplyDefaultPointer(VisualControl& control) {
        if (next_) next_->ApplyDefaultPointer(control);
    }
    virtual void SetScreenPointerArrow() {
        if (next_) next_->SetScreenPointerArrow();
    }
    virtual void SetScreenPointerDefault() {
        if (next_) next_->SetScreenPointerDefault();
    }

    // The inventory and the in-frame message. DestroyItemSlots empties the
    // strip (ObjectsCount is the window's); ResetInventory lays it out anew.
    virtual void DestroyItemSlots() {
        if (next_) next_->DestroyItemSlots();
    }
    virtual void ResetInventory() {
        if (next_) next_->ResetInventory();
    }
    virtual bool InventoryMoving() const {
        return next_ ? next_->InventoryMoving() : false;
    }
    virtual void BringInventoryToFront() {
        if (next_) next_->BringInventoryToFront();
    }
    virtual QJsonArray InventoryNames() const {
        return next_ ? next_->InventoryNames() : QJsonArray();
    }
    virtual QJsonObject MessageState() const {
        return next_ ? next_->MessageState() : QJsonObject{{"visible", false}, {"text", ""}};
    }

    // The end of the game window: the display mode, the welcome screen or
    // the end of the program.
    virtual void RestoreDisplayMode() {
        if (next_) next_->RestoreDisplayMode();
    }
    // At the end of the chain: shows the welcome screen again, or ends the
    // program when there is none.
    virtual void AfterGameWindowUnloaded();

private:
    GameServices* next_ = nullptr;
};

} // namespace storyloom
