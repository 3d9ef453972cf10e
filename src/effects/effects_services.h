#pragma once

#include "core/game_services.h"
#include "effects/game_rippling_water_host.h"
#include "effects/game_transition_host.h"
#include "effects/rippling_water.h"
#include "effects/transitions_module.h"
#include "platform/display_pass_clock.h"
#include "platform/ripple_library.h"

#include <QObject>

namespace storyloom {

class Game;

// The link of the game window's services that owns the frame transitions
// and the rippling water; it also gives the options menu its two switches
// and drives TimerRipplingWater. Every other call passes on.
//
//     EffectsServices::Install(game); // after the core services
class EffectsServices : public QObject, public GameServices {
public:
    // Makes the effects for `game` (owned by it) and appends their link to
    // the window's services.
    static EffectsServices& Install(Game& game);
    // The link installed in `game`, or nullptr.
    static EffectsServices* Of(const Game& game);

    explicit EffectsServices(Game& game);

    TransitionsModule& Transitions() { return transitions_; }
    RipplingWater& Water() { return water_; }
    GameTransitionHost& TransitionCanvas() { return transitionHost_; }

    // Transitions.
    void InitializeTransitions() override;
    void TransitionStep1(qint16 iTransNumber) override;
    void TransitionStep2(qint16 iTransNumber, double dTransitionDuration) override;
    void ClearTransitionErrorShown() override;

    // The rippling water.
    void StopWaveEffect() override;
    bool LoadWaveEffectIfAny(const QString& frame) override;
    void StartWaveEffect() override;

private:
    Game& game_;
    GameTransitionHost transitionHost_;
    DisplayPassClock passClock_;
    TransitionsModule transitions_;
    GameRipplingWaterHost waterHost_;
    RippleLibrary library_;
    RipplingWater water_;
};

} // namespace storyloom
