/*
 * Adapts the game window's controls to the rippling-water effect. Each call reads or changes the
 * ripple timer, the frame picture box or the water picture box. The effects switch is kept on the
 * menus when the window has them, and in a local flag otherwise. The getter and setter both ask
 * GameMenus::Of on every call, so they always use the same place.
 */
#include "effects/game_rippling_water_host.h"

#include "core/game.h"
#include "core/game_menus.h"
#include "platform/file_lookup.h"
#include "platform/ui/form_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/timer_control.h"

namespace storyloom {

bool GameRipplingWaterHost::IsTimerEnabled() const { return game_.TimerRipplingWater->Enabled(); }

void GameRipplingWaterHost::SetTimerEnabled(bool enabled) { game_.TimerRipplingWater->SetEnabled(enabled); }

void GameRipplingWaterHost::SetTimerInterval(int milliseconds) { game_.TimerRipplingWater->SetInterval(milliseconds); }

QImage GameRipplingWaterHost::FramePicture() const { return game_.PictureBox->Image(); }

// The loader of the frame pictures: the format comes from the contents, so
// a mask keeps its own extension.
QImage GameRipplingWaterHost::LoadPicture(const QString& path) {
    return PictureCache::Instance().Load(NativePath(path)).Image();
}

void GameRipplingWaterHost::PlaceRipplePicture(const QRect& twips) {
    // The rectangle is passed on unconverted, since RipplingWater has already turned it into
    // twips.
    game_.PicRipplingWater->Move(twips.x(), twips.y(), twips.width(), twips.height());
}

void GameRipplingWaterHost::ShowRipplePicture(const QImage& image) {
    PictureBoxControl& box = *game_.PicRipplingWater;
    // The box is repainted on every timer step, but shown only when hidden, so a visible box is
    // never toggled.
    box.PaintPicture(image, QRect(QPoint(0, 0), image.size()));
    if (!box.Visible()) box.SetVisible(true);
}

void GameRipplingWaterHost::HideRipplePicture() { game_.PicRipplingWater->SetVisible(false); }

void GameRipplingWaterHost::SetDefaultPointer() { game_.form->SetMousePointer(kPointerDefault); }

bool GameRipplingWaterHost::EffectsDisabled() const {
    const GameMenus* menus = GameMenus::Of(game_);
    // A window without menus falls back to the flag, which starts false, so effects start enabled.
    return menus ? menus->EffectsDisabled() : effectsDisabled_;
}

void GameRipplingWaterHost::SetEffectsDisabled(bool disabled) {
    if (GameMenus* menus = GameMenus::Of(game_))
        menus->SetEffectsDisabled(disabled);
    else
        effectsDisabled_ = disabled;
}

QString GameRipplingWaterHost::CurrentFrameName() const { return game_.CurrentFrameName; }

bool GameRipplingWaterHost::BackgroundIsUntiledPicture() const {
    // EnableOrDisableEffects reloads a frame's effect only when this holds; a tiled picture or any
    // other background kind gives false.
    return game_.BackgroundKind == 1 && !game_.BackgroundTiled;
}

} // namespace storyloom
