#pragma once

#include "effects/rippling_water_host.h"

namespace storyloom {

class Game;

// The game window's side of the rippling water: TimerRipplingWater, the
// frame picture PictureBox and the picture box PicRipplingWater inside it.
// The hidden boxes that hold the still, the mask and the masked still live
// in the effect itself as images.
class GameRipplingWaterHost : public RipplingWaterHost {
public:
    explicit GameRipplingWaterHost(Game& game) : game_(game) {}

    bool IsTimerEnabled() const override;
    void SetTimerEnabled(bool enabled) override;
    void SetTimerInterval(int milliseconds) override;
    QImage FramePicture() const override;
    QImage LoadPicture(const QString& path) override;
    void PlaceRipplePicture(const QRect& twips) override;
    void ShowRipplePicture(const QImage& image) override;
    void HideRipplePicture() override;
    void SetDefaultPointer() override;
    bool EffectsDisabled() const override;
    void SetEffectsDisabled(bool disabled) override;
    QString CurrentFrameName() const override;
    bool BackgroundIsUntiledPicture() const override;

private:
    Game& game_;
    // Without a menu bar (a window under test) the switch is kept here.
    bool effectsDisabled_ = false;
};

} // namespace storyloom
