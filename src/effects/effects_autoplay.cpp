// The section of the autoplay state dump that the effects own: the two
// switches of the options menu, whether a transition is drawing, and the
// rippling water of the frame.
#include "autoplay/state_dump.h"
#include "core/game.h"
#include "core/game_flags.h"
#include "effects/effects_services.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"

#include <QJsonObject>

namespace storyloom {

namespace {

QJsonObject WaterState(const Game& game, EffectsServices& effects) {
    const RipplingWater& water = effects.Water();
    const QRect rect = game.PicRipplingWater->RectPx();
    return {
        {QStringLiteral("loaded"), water.WaveEffectLoaded()},
        {QStringLiteral("visible"), game.PicRipplingWater->Visible()},
        {QStringLiteral("running"), game.TimerRipplingWater->Enabled()},
        {QStringLiteral("x"), rect.x()},
        {QStringLiteral("y"), rect.y()},
        {QStringLiteral("w"), rect.width()},
        {QStringLiteral("h"), rect.height()},
    };
}

const bool effectsRegistered = RegisterDumpSection(QStringLiteral("effects"), [] {
    Game* game = Game::Instance();
    EffectsServices* effects = game ? EffectsServices::Of(*game) : nullptr;
    if (!game || game->IsUnloaded() || !effects) return QJsonValue();
    GameTransitionHost& canvas = effects->TransitionCanvas();
    return QJsonValue(QJsonObject{
        {QStringLiteral("transitions_disabled"), canvas.TransitionsDisabled()},
        {QStringLiteral("effects_disabled"), game->Services().EffectsDisabled()},
        {QStringLiteral("transition_running"), GameFlags().TransitionRunning},
        {QStringLiteral("canvas_visible"), canvas.picWhere().Visible()},
        {QStringLiteral("water"), WaterState(*game, *effects)},
    });
});

} // namespace

} // namespace storyloom
