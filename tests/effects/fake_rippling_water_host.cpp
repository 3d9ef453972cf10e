/*
 * Implements the two out-of-line parts of the rippling water test doubles. The host loads pictures
 * through the platform file lookup. The library's wave call records its arguments, may throw on
 * the call the test chose, and otherwise draws with the real library.
 */
#include "effects/fake_rippling_water_host.h"

#include "platform/file_lookup.h"
#include "platform/runtime_error.h"

namespace storyloom::testing {

QImage FakeRipplingWaterHost::LoadPicture(const QString& path) {
    // A missing file and a file that does not decode are told apart as FileNotFound and
    // InvalidPicture.
    if (!FileExists(path)) throw RuntimeError(RuntimeError::FileNotFound);
    QImage picture(NativePath(path));
    if (picture.isNull()) throw RuntimeError(RuntimeError::InvalidPicture);
    return picture;
}

void RecordingRippleLibrary::OndineWave(QImage& destination, qint32 destX, qint32 destY, qint32 width,
                                        qint32 height, const QImage& source, qint32 sourceX, qint32 sourceY,
                                        qint32 waveSetting, qint32 waveLevels, float phase, double viewAngle,
                                        qint32 reserved1, qint32 reserved2) {
    // The call is recorded before the failure check, so the failing call also appears in `waves`.
    waves.push_back({QSize(width, height), waveSetting, waveLevels, phase, viewAngle});
    // The count is taken after the push and is at least 1, so the default `failWaveCall` of 0
    // never throws. With 3, the third call throws.
    if (int(waves.size()) == failWaveCall) throw RuntimeError(RuntimeError::InvalidProcedureCall);
    RippleLibrary::OndineWave(destination, destX, destY, width, height, source, sourceX, sourceY, waveSetting,
                              waveLevels, phase, viewAngle, reserved1, reserved2);
}

} // namespace storyloom::testing
