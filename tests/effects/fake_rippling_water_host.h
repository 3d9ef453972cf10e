/*
 * Test doubles for the rippling water effect. The host's overrides only read or write public
 * fields, so a test arranges the frame picture, the current frame name and the untiled flag, then
 * inspects what the effect did: the placed rectangle, the shown image, the timer and the pointer
 * resets. The library has a settable clock, counts clock restarts, records every wave call and can
 * throw on a chosen one.
 */
#pragma once

#include "effects/rippling_water_host.h"
#include "platform/ripple_library.h"

#include <QImage>
#include <QRect>
#include <vector>

namespace storyloom::testing {

// A game window reduced to what the rippling water touches.
class FakeRipplingWaterHost : public RipplingWaterHost {
public:
    bool IsTimerEnabled() const override { return timerEnabled; }
    void SetTimerEnabled(bool enabled) override { timerEnabled = enabled; }
    // Only stored; the tests read `timerInterval` to see the interval the effect chose.
    void SetTimerInterval(int milliseconds) override { timerInterval = milliseconds; }
    QImage FramePicture() const override { return framePicture; }
    QImage LoadPicture(const QString& path) override;
    // The rectangle arrives in twips; the tests expect 15 twips per pixel, so a 40-pixel width
    // arrives as 600.
    void PlaceRipplePicture(const QRect& twips) override { placedTwips = twips; }
    void ShowRipplePicture(const QImage& image) override {
        rippleShown = true;
        shownImage = image;
    }
    void HideRipplePicture() override { rippleShown = false; }
    // Counted so a test can check that each drawn step resets the pointer once.
    void SetDefaultPointer() override { ++pointerResets; }
    bool EffectsDisabled() const override { return effectsDisabled; }
    void SetEffectsDisabled(bool disabled) override { effectsDisabled = disabled; }
    QString CurrentFrameName() const override { return currentFrame; }
    bool BackgroundIsUntiledPicture() const override { return untiledPicture; }

    bool timerEnabled = false;
    // The default of 50 differs from the interval the tests expect the effect to set.
    int timerInterval = 50;
    QImage framePicture;
    // It stays a default, invalid QRect until the effect places the boxes, which is how the tests
    // tell "never placed".
    QRect placedTwips;
    bool rippleShown = false;
    QImage shownImage;
    int pointerResets = 0;
    bool effectsDisabled = false;
    QString currentFrame;
    // Defaults to true so that switching effects on loads the water unless a test clears it.
    bool untiledPicture = true;
};

// Our own library with a clock the test sets, recording the phase of every
// wave, and failing the wave call numbered `failWaveCall` (1 = the first).
class RecordingRippleLibrary : public RippleLibrary {
public:
    // Mode 1 restarts the clock: it is counted and reads 0. Any other mode reads the value the
    // test put in `clock`.
    qint32 OndineTime(qint32 mode) override {
        if (mode == 1) ++restarts;
        return mode == 1 ? 0 : clock;
    }
    void OndineWave(QImage& destination, qint32 destX, qint32 destY, qint32 width, qint32 height,
                    const QImage& source, qint32 sourceX, qint32 sourceY, qint32 waveSetting, qint32 waveLevels,
                    float phase, double viewAngle, qint32 reserved1, qint32 reserved2) override;

    qint32 clock = 0;
    int restarts = 0;
    int failWaveCall = 0;
    // The arguments of one wave call that the tests compare; the pictures and offsets are not
    // kept.
    struct Wave {
        QSize size;
        qint32 waveSetting;
        qint32 waveLevels;
        float phase;
        double viewAngle;
    };
    std::vector<Wave> waves;
};

} // namespace storyloom::testing
