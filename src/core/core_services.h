#pragma once

#include "core/game_services.h"

#include <QObject>

namespace storyloom {

class Game;
class GameMenus;

// The game window's own services: the menu bar, the mouse pointer and the
// in-frame message, built here in the runtime core. Every other call goes
// on to the services of the subsystems around the window (`others`), or
// does nothing without them.
//
//     CoreServices::Install(game, &others); // menus, pointer, messages, clicks
class CoreServices : public QObject, public GameServices {
public:
    // Makes the services for `game` (owned by it), connects the click
    // handlers to its controls and installs them in the window.
    static CoreServices& Install(Game& game, GameServices* others = nullptr);

    CoreServices(Game& game, GameServices* others);

    GameMenus& Menus() const { return *menus_; }
    // The services the other calls go to.
    void SetOthers(GameServices* others) { others_ = others ? others : &none_; }

    // Menus.
    void ShowMenus() override;
    void HideMenus() override;
    bool MenusVisible() const override;
    void ShowDebugMenu() override;
    bool DebugMenuVisible() const override;
    bool EffectsDisabled() const override;
    void LoadMenuSettings() override;
    void RebuildFrameList() override;
    QJsonObject MenusState() const override;

    // The pointer.
    void ResetDefaultPointer() override;
    void ApplyDefaultPointer(VisualControl& control) override;
    void SetScreenPointerArrow() override;
    void SetScreenPointerDefault() override;

    // The in-frame message.
    QJsonObject MessageState() const override;

    // Everything else belongs to other subsystems.
    void ResetTimedEvents() override { others_->ResetTimedEvents(); }
    void StartTimedEvents() override { others_->StartTimedEvents(); }
    void PauseTimedEvents() override { others_->PauseTimedEvents(); }
    void DecideControlsReferencesMode() override { others_->DecideControlsReferencesMode(); }
    void ResetScriptSettings() override { others_->ResetScriptSettings(); }
    void LoadProcedures() override { others_->LoadProcedures(); }
    void LoadScriptTimeOut() override { others_->LoadScriptTimeOut(); }
    void ResetModule() override { others_->ResetModule(); }
    bool RunFrameScript(const QString& script) override { return others_->RunFrameScript(script); }
    bool StoreFrameChannelRow(int channel, const ChannelSettings& row) override {
        return others_->StoreFrameChannelRow(channel, row);
    }
    void SetFadeDuration(double seconds) override { others_->SetFadeDuration(seconds); }
    void StopAnyWavOrMP3() override { others_->StopAnyWavOrMP3(); }
    void StopChannelPlayer(int channel) override { others_->StopChannelPlayer(channel); }
    bool IsFilePlaying(const QString& path) override { return others_->IsFilePlaying(path); }
    void StartChannelSound(int channel, const QString& path, int playCount, double volume) override {
        others_->StartChannelSound(channel, path, playCount, volume);
    }
    void PlaySoundChannels(const QString& chnPath) override { others_->PlaySoundChannels(chnPath); }
    void PlayChannels() override { others_->PlayChannels(); }
    void EnableTimerAudioFade() override { others_->EnableTimerAudioFade(); }
    void FadeStep(double progress) override { others_->FadeStep(progress); }
    void StopAllPlayers() override { others_->StopAllPlayers(); }
    void ClearAudioWarning() override { others_->ClearAudioWarning(); }
    void PlayMovieWithStop(const FrameVideo& video) override { others_->PlayMovieWithStop(video); }
    void StopMovie() override { others_->StopMovie(); }
    void CloseMovie() override { others_->CloseMovie(); }
    QString MovieStatus() override { return others_->MovieStatus(); }
    void InitializeTransitions() override { others_->InitializeTransitions(); }
    void TransitionStep1(qint16 iTransNumber) override { others_->TransitionStep1(iTransNumber); }
    void TransitionStep2(qint16 iTransNumber, double dTransitionDuration) override {
        others_->TransitionStep2(iTransNumber, dTransitionDuration);
    }
    void ClearTransitionErrorShown() override { others_->ClearTransitionErrorShown(); }
    void StopWaveEffect() override { others_->StopWaveEffect(); }
    bool LoadWaveEffectIfAny(const QString& frame) override { return others_->LoadWaveEffectIfAny(frame); }
    void StartWaveEffect() override { others_->StartWaveEffect(); }
    // The load and save windows of the menu and its shortcuts.
    void mnuLoadGame_Click() override;
    void mnuSaveGame_Click() override;
    void DestroyItemSlots() override { others_->DestroyItemSlots(); }
    void ResetInventory() override { others_->ResetInventory(); }
    bool InventoryMoving() const override { return others_->InventoryMoving(); }
    void BringInventoryToFront() override { others_->BringInventoryToFront(); }
    QJsonArray InventoryNames() const override { return others_->InventoryNames(); }
    void RestoreDisplayMode() override { others_->RestoreDisplayMode(); }
    void AfterGameWindowUnloaded() override { others_->AfterGameWindowUnloaded(); }

private:
    Game& game_;
    GameMenus* menus_;
    GameServices none_;
    GameServices* others_;
};

} // namespace storyloom
