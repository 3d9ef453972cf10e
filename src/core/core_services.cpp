/*
 * Gives the game window its core services by forwarding menu calls to the window's GameMenus, and
 * pointer calls to the click-handling functions. The message state and the load and save menu
 * clicks go to their own functions. Install makes the object as a child of the game, wires the
 * click handlers and then installs it as the game's services.
 */
#include "core/core_services.h"

#include "state/frm_load_game.h"
#include "state/frm_save_game.h"

#include "core/click_handling.h"
#include "core/game.h"
#include "core/game_menus.h"
#include "state/frame_message.h"

namespace storyloom {

CoreServices& CoreServices::Install(Game& game, GameServices* others) {
    auto* services = new CoreServices(game, others);
    ConnectActions(game);
    game.SetServices(services);
    return *services;
}

CoreServices::CoreServices(Game& game, GameServices* others)
    : QObject(&game), game_(game), menus_(GameMenus::Of(game)) {
    // Reuses a GameMenus already attached to the game, otherwise makes one, so menus_ is set for
    // every forwarding call below.
    if (!menus_) menus_ = new GameMenus(game);
    // Links the other subsystems after this one, so calls not overridden here go on to them.
    if (others) Append(others);
}

void CoreServices::ShowMenus() { menus_->ShowMenus(); }
void CoreServices::HideMenus() { menus_->HideMenus(); }
bool CoreServices::MenusVisible() const { return menus_->MenusShown(); }
void CoreServices::ShowDebugMenu() { menus_->ShowDebugMenu(); }
bool CoreServices::DebugMenuVisible() const { return menus_->DebugMenuShown(); }
bool CoreServices::EffectsDisabled() const { return menus_->EffectsDisabled(); }
void CoreServices::LoadMenuSettings() { menus_->LoadMenuSettings(); }
void CoreServices::RebuildFrameList() { menus_->RebuildFrameList(); }
QJsonObject CoreServices::MenusState() const { return menus_->State(); }

void CoreServices::ResetDefaultPointer() { storyloom::ResetDefaultPointer(game_); }
void CoreServices::ApplyDefaultPointer(VisualControl& control) { ApplyDefaultCursor(control); }
void CoreServices::SetScreenPointerArrow() { storyloom::SetScreenPointerArrow(); }
void CoreServices::SetScreenPointerDefault() { storyloom::SetScreenPointerDefault(); }

QJsonObject CoreServices::MessageState() const { return FrameMessageState(game_); }

void CoreServices::mnuLoadGame_Click() { ::storyloom::mnuLoadGame_Click(game_); }

void CoreServices::mnuSaveGame_Click() { ::storyloom::mnuSaveGame_Click(game_); }

} // namespace storyloom
