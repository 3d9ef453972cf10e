#pragma once

#include <QImage>
#include <QtGlobal>

namespace storyloom {

// The three entry points through which the rippling-water effect reaches the
// effects library. A surface is the persistent image of a picture box (32 bits
// per pixel); positions and sizes are in pixels. The game passes the same
// arguments whatever library stands behind this, so the argument lists keep
// the library's own shape, unused zeros included.
class OndineEffectsRuntime {
public:
    virtual ~OndineEffectsRuntime() = default;

    // Mode 1 restarts the effect clock; mode 0 reads it. The reading grows
    // with the time since the last restart.
    virtual qint32 OndineTime(qint32 mode) = 0;

    // Fills the width x height rectangle of `destination` at (destX, destY)
    // with the same rectangle of `source` at (sourceX, sourceY), displaced by
    // a wave whose position follows `phase`: steps drawn with a growing phase
    // animate the ripple.
    virtual void OndineWave(QImage& destination, qint32 destX, qint32 destY, qint32 width, qint32 height,
                            const QImage& source, qint32 sourceX, qint32 sourceY, qint32 waveSetting,
                            qint32 waveLevels, float phase, double viewAngle, qint32 reserved1,
                            qint32 reserved2) = 0;

    // Within the width x height rectangle at (destX, destY): where the mask is
    // white the destination takes the pixel of `second`; where it is black
    // the destination keeps its own pixel.
    virtual void OndineFastMask(QImage& destination, qint32 destX, qint32 destY, qint32 width, qint32 height,
                                const QImage& second, qint32 secondX, qint32 secondY, const QImage& mask,
                                qint32 maskX, qint32 maskY, qint32 reserved) = 0;
};

} // namespace storyloom
