/*
 * Builds the game window's effects link, which owns the transition and rippling-water modules
 * along with the hosts, clock and library they hold references to, and passes each service call on
 * to one of them. Install makes the link a child of the game, appends it to the service chain and
 * wires the ripple timer and both menu switches to it. Of finds it again by name. Members must be
 * built in declaration order, since each module is given members declared before it.
 */
#include "effects/effects_services.h"

#include "core/game.h"
#include "core/game_menus.h"
#include "platform/awaiting_player.h"
#include "platform/ui/timer_control.h"

namespace storyloom {

namespace {

// Of finds the link by this name among the game's direct children, so the constructor must set it.
const QString kObjectName = QStringLiteral("EffectsServices");

} // namespace

EffectsServices::EffectsServices(Game& game)
    : QObject(&game),
      game_(game),
      transitionHost_(game),
      transitions_(transitionHost_, passClock_),
      waterHost_(game),
      water_(waterHost_, library_) {
    setObjectName(kObjectName);
}

EffectsServices& EffectsServices::Install(Game& game) {
    auto* services = new EffectsServices(game);
    game.Services().Append(services);
    // Each tick goes straight to the water module, not through the service chain.
    game.TimerRipplingWater->onTimer = [services](TimerControl&) { services->water_.TimerRipplingWater_Timer(); };
    // Without a menu bar the switches stay unwired, and the hosts keep the disabled flags
    // themselves.
    if (GameMenus* menus = GameMenus::Of(game)) {
        menus->EnableOrDisableTransitions = [services] { services->transitions_.EnableOrDisableTransitions(); };
        menus->EnableOrDisableEffects = [services] { services->water_.EnableOrDisableEffects(); };
    }
    return *services;
}

EffectsServices* EffectsServices::Of(const Game& game) {
    return game.findChild<EffectsServices*>(kObjectName, Qt::FindDirectChildrenOnly);
}

void EffectsServices::InitializeTransitions() { transitions_.InitializeTransitions(); }

void EffectsServices::TransitionStep1(qint16 iTransNumber) { transitions_.TransitionStep1(iTransNumber); }

void EffectsServices::TransitionStep2(qint16 iTransNumber, double dTransitionDuration) {
    // Only a click or a key cuts the effect short: the player (and the
    // autoplay mode) may act while it runs.
    const AwaitingPlayer awaiting;
    transitions_.TransitionStep2(iTransNumber, dTransitionDuration);
}

void EffectsServices::ClearTransitionErrorShown() { transitions_.SetAlphaBlendErrorShown(false); }

void EffectsServices::StopWaveEffect() { water_.StopEffect(); }

// Loading first clears the loaded flag, so this is false when either file is missing or loading
// failed.
bool EffectsServices::LoadWaveEffectIfAny(const QString& frame) {
    water_.LoadWaveEffectIfAny(frame);
    return water_.WaveEffectLoaded();
}

void EffectsServices::StartWaveEffect() { water_.StartEffect(); }

} // namespace storyloom
