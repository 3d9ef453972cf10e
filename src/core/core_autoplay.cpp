// The autoplay mode's command for the menu bar: "menu NAME" chooses an item
// by its name (mnuExit, mnuDisableEffects, mnuFrameName(2), ...) as the
// player would, so it must be shown.
#include "autoplay/autoplay_commands.h"
#include "core/game.h"
#include "core/game_menus.h"

namespace storyloom {

namespace {

const bool menuRegistered = RegisterAutoplayCommand(QStringLiteral("menu"), [](const AutoplayArgs& args) {
    if (args.words.size() != 1) throw AutoplayFailure{QStringLiteral("usage: menu NAME")};
    Game* game = Game::Instance();
    if (!game || game->IsUnloaded()) throw AutoplayFailure{QStringLiteral("no game window")};
    GameMenus* menus = GameMenus::Of(*game);
    if (!menus) throw AutoplayFailure{QStringLiteral("the game window has no menus")};
    const QString& name = args.words[0];
    if (!menus->Item(name)) throw AutoplayFailure{QStringLiteral("no menu item ") + name};
    if (!menus->Choose(name)) throw AutoplayFailure{QStringLiteral("menu item ") + name + QStringLiteral(" is not shown")};
});

} // namespace

} // namespace storyloom
