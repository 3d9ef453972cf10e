#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace storyloom {

// What the rippling-water effect needs from the game window: its timer, the
// frame picture, the visible picture box PicRipplingWater, the menu's check
// mark and the current frame's background. The window implements it; tests
// implement it over plain values.
class RipplingWaterHost {
public:
    virtual ~RipplingWaterHost() = default;

    // TimerRipplingWater, with the original's timer semantics; its ticks call
    // RipplingWater::TimerRipplingWater_Timer.
    virtual bool IsTimerEnabled() const = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual void SetTimerInterval(int milliseconds) = 0;

    // The current image of the frame picture PictureBox, in pixels.
    virtual QImage FramePicture() const = 0;
    // Loads a picture with the loader that loads frame pictures; throws
    // RuntimeError when the file is missing or not a picture.
    virtual QImage LoadPicture(const QString& path) = 0;

    // Moves PicRipplingWater (and the hidden boxes beside it) inside the
    // frame picture; the rectangle is in twips.
    virtual void PlaceRipplePicture(const QRect& twips) = 0;
    // Shows PicRipplingWater with `image`, or repaints it when it shows.
    virtual void ShowRipplePicture(const QImage& image) = 0;
    virtual void HideRipplePicture() = 0;

    // Gives the game window the default mouse pointer.
    virtual void SetDefaultPointer() = 0;

    // The check mark of the menu item mnuDisableEffects.
    virtual bool EffectsDisabled() const = 0;
    virtual void SetEffectsDisabled(bool disabled) = 0;

    // The frame being shown, and whether its background is one untiled
    // picture (the only background that can carry the effect).
    virtual QString CurrentFrameName() const = 0;
    virtual bool BackgroundIsUntiledPicture() const = 0;
};

} // namespace storyloom
