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

    // The load and save windows of the menu and its shortcuts.
    void mnuLoadGame_Click() override;
    void mnuSaveGame_Click() override;

    // Every other call passes on to the subsystems after this link.

private:
    Game& game_;
    GameMenus* menus_;
};

} // namespace storyloom
