#pragma once

#include "platform/ondine_effects_runtime.h"

#include <QElapsedTimer>

namespace storyloom {

// Our own effects library: rippling water drawn on 32-bit surfaces, one scan
// line at a time.
//
// The clock counts milliseconds. The wave moves each row sideways by a sine of
// the row number whose position follows the phase (in radians), with a smaller
// vertical shimmer, so that a phase growing by about 0.1 per step gives a
// calm, steady ripple. The arguments mean:
//   waveSetting  the height of the waves in pixels (1 to 24; 0 or less: 3);
//   waveLevels   the wave length, in units of 8 rows (the game passes 4);
//   viewAngle    the angle in degrees at which the water is seen: 90 looks
//                straight down; smaller angles flatten the waves towards the
//                top of the rectangle, like a surface seen from the side.
// Rectangles are clipped to the surfaces; an empty one draws nothing. A
// missing or non-32-bit surface is an error ("Invalid procedure call or
// argument").
class RippleLibrary : public OndineEffectsRuntime {
public:
    RippleLibrary();

    qint32 OndineTime(qint32 mode) override;
    void OndineWave(QImage& destination, qint32 destX, qint32 destY, qint32 width, qint32 height,
                    const QImage& source, qint32 sourceX, qint32 sourceY, qint32 waveSetting, qint32 waveLevels,
                    float phase, double viewAngle, qint32 reserved1, qint32 reserved2) override;
    void OndineFastMask(QImage& destination, qint32 destX, qint32 destY, qint32 width, qint32 height,
                        const QImage& second, qint32 secondX, qint32 secondY, const QImage& mask, qint32 maskX,
                        qint32 maskY, qint32 reserved) override;

private:
    QElapsedTimer clock_;
};

} // namespace storyloom
