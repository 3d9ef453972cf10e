#pragma once

#include "effects/rippling_water_host.h"
#include "platform/event_wait.h"
#include "platform/ondine_effects_runtime.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace storyloom {

// The rippling water of a frame: a rectangle of the frame picture, described
// by <frame>.rwe and masked by the picture <frame>.rwm (black = water), is
// redrawn on every tick of TimerRipplingWater with a moving wave. The still
// source, the mask and the masked still are prepared once at load, so a step
// costs two library calls and one repaint. The game window owns one of these.
class RipplingWater {
public:
    // The time allowed to a step in progress when the effect stops.
    static constexpr int kStopWaitMs = 5000;
    static constexpr int kStepIntervalMs = 30;
    // The settings key of the player's choice.
    static inline const QString kDisableEffectsKey = QStringLiteral("DisableEffects");

    RipplingWater(RipplingWaterHost& host, OndineEffectsRuntime& library, EventWait wait = LetEventsRunUntil);

    // Loads the effect of the frame when it has both files, draws the first
    // step and shows it, without starting the timer. Callers have checked
    // that effects are on and that the frame's background is one untiled
    // picture.
    void LoadWaveEffectIfAny(const QString& sFrameName);
    // Restarts the effect clock and the timer when an effect is loaded.
    void StartEffect();
    // Stops the timer, lets a step in progress finish (5 seconds at most),
    // unloads the effect and hides it.
    void StopEffect();
    // The options-menu switch: effects off stops the ripple; on loads and
    // starts the current frame's.
    void EnableOrDisableEffects();

    // One tick of TimerRipplingWater: draws one step.
    void TimerRipplingWater_Timer();

    bool WaveEffectLoaded() const { return waveEffectLoaded_; }
    bool WaveStepDone() const { return waveStepDone_; }
    qint16 WaveSetting() const { return waveSetting_; }
    qint16 WaveSpeed() const { return waveSpeed_; }
    bool WaveReversed() const { return waveReversed_; }
    // The picture box PicRipplingWater: its place in twips and its image.
    const QRect& RippleRectTwips() const { return rectTwips_; }
    const QImage& PicRipplingWater() const { return picRipplingWater_; }

private:
    struct EffectFile {
        QRect pixels;
        qint16 waveSetting;
        qint16 waveSpeed;
        bool waveReversed;
    };
    static EffectFile ReadEffectFile(const QString& path);
    void PlacePictures(const QRect& pixels);
    bool PreparePictures(const QString& maskPath, const QRect& pixels);
    void LoadEffect(const QString& base);
    void DrawStep();
    float Phase(qint32 clock) const;

    RipplingWaterHost& host_;
    OndineEffectsRuntime& library_;
    EventWait wait_;

    bool waveEffectLoaded_ = false;
    qint16 waveSetting_ = 0;
    qint16 waveSpeed_ = 0;
    bool waveReversed_ = false;
    bool waveStepDone_ = false;

    QRect rectTwips_;
    QImage picRipplingWater_;
    QImage picOriginal_;
    QImage picMasked_;
    QImage picMask_;
};

} // namespace storyloom
