#include "effects/rippling_water.h"

#include "core/game_flags.h"
#include "platform/file_lookup.h"
#include "platform/raster_ops.h"
#include "platform/rgb32_pixels.h"
#include "platform/runtime_error.h"
#include "platform/settings_store.h"
#include "platform/ui/twips.h"
#include "project/error_report.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/record_reader.h"

#include <cmath>

namespace storyloom {

namespace {

constexpr qint32 kWaveLevels = 4;
constexpr double kViewAngle = 90.0;

const QString kInitializationFailure = QStringLiteral(" Error initializing the Rippling Water effect. ");
const QString kRenderingFailure = QStringLiteral(" Error rendering rippling water. ");

// Positions reach the picture boxes as 16-bit twips: a rectangle further out
// than 2184 pixels overflows.
qint16 TwipsOf(int pixels) {
    const int twips = pixels * kTwipsPerPixel;
    if (twips < -32768 || twips > 32767) throw RuntimeError(RuntimeError::Overflow);
    return qint16(twips);
}

QImage Surface(QSize size, QRgb fill) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

} // namespace

RipplingWater::RipplingWater(RipplingWaterHost& host, OndineEffectsRuntime& library, EventWait wait)
    : host_(host), library_(library), wait_(std::move(wait)) {}

void RipplingWater::LoadWaveEffectIfAny(const QString& sFrameName) {
    waveEffectLoaded_ = false;
    waveReversed_ = false;
    const QString base = ProjectPaths().FramesPath + sFrameName;
    if (!FileExists(base + ".rwe") || !FileExists(base + ".rwm")) return;
    RunGuarded([&] { LoadEffect(base); },
               [this](const RuntimeError& failure) {
                   host_.SetTimerEnabled(false);
                   ReportErrorWithDescription(kInitializationFailure, failure);
               });
}

void RipplingWater::LoadEffect(const QString& base) {
    const EffectFile file = ReadEffectFile(base + ".rwe");
    waveSetting_ = file.waveSetting;
    waveSpeed_ = file.waveSpeed;
    waveReversed_ = file.waveReversed;
    PlacePictures(file.pixels);
    if (!PreparePictures(base + ".rwm", file.pixels)) return;
    library_.OndineTime(1);
    DrawStep();
    waveEffectLoaded_ = true;
    host_.ShowRipplePicture(picRipplingWater_);
    host_.SetTimerInterval(kStepIntervalMs);
}

RipplingWater::EffectFile RipplingWater::ReadEffectFile(const QString& path) {
    RecordReader reader = RecordReader::Open(path);
    reader.SkipItems(6); // written by the editor for itself
    EffectFile file{};
    const qint16 x = reader.ReadInteger();
    const qint16 y = reader.ReadInteger();
    const qint16 width = reader.ReadInteger();
    const qint16 height = reader.ReadInteger();
    file.pixels = QRect(x, y, width, height);
    file.waveSetting = reader.ReadInteger();
    file.waveSpeed = reader.ReadInteger();
    // Older editors wrote no direction.
    file.waveReversed = !reader.AtEnd() && reader.ReadBoolean();
    return file;
}

void RipplingWater::PlacePictures(const QRect& pixels) {
    const QRect twips(TwipsOf(pixels.x()), TwipsOf(pixels.y()), TwipsOf(pixels.width()), TwipsOf(pixels.height()));
    if (twips.width() < 0 || twips.height() < 0) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    rectTwips_ = twips;
    host_.PlaceRipplePicture(rectTwips_);
}

// Takes the still rectangle from the frame picture and lays the mask over
// it. False, without a word, when the mask is not a picture.
bool RipplingWater::PreparePictures(const QString& maskPath, const QRect& pixels) {
    QImage mask;
    try {
        mask = host_.LoadPicture(maskPath);
    } catch (const RuntimeError&) {
        return false;
    }
    if (mask.isNull()) return false;

    const QSize size = pixels.size();
    const QRect whole(QPoint(0, 0), size);
    const QImage frame = host_.FramePicture();
    // The part of the box the mask does not cover stays still (white).
    picMask_ = Surface(size, qRgb(255, 255, 255));
    CopyRect(picMask_, QPoint(0, 0), mask.convertToFormat(QImage::Format_RGB32), whole);
    // Smoothed edges of a mask hold greys. Each becomes pure black or white
    // by the rule the library masks by, or the masked still would lighten
    // them towards white and draw a pale seam around the water.
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(picMask_.scanLine(y));
        for (int x = 0; x < size.width(); ++x) row[x] = IsWhiteMaskPixel(row[x]) ? 0xFFFFFFFFu : 0xFF000000u;
    }
    picRipplingWater_ = Surface(size, qRgb(0, 0, 0));
    CopyRect(picRipplingWater_, QPoint(0, 0), frame, pixels);
    picOriginal_ = picRipplingWater_.copy();
    picMasked_ = picRipplingWater_.copy();
    // The masked still: the frame where the mask is white, white where it is
    // black, ready to be laid over each rippled step.
    MergePaint(picMasked_, picMask_, size.width(), size.height());
    return true;
}

void RipplingWater::StartEffect() {
    if (!waveEffectLoaded_) return;
    library_.OndineTime(1);
    host_.SetTimerEnabled(true);
}

void RipplingWater::StopEffect() {
    if (host_.IsTimerEnabled()) {
        host_.SetTimerEnabled(false);
        // No new step begins now; one in progress may still be drawing.
        wait_([this] { return waveStepDone_; }, kStopWaitMs);
    }
    waveEffectLoaded_ = false;
    host_.HideRipplePicture();
}

void RipplingWater::EnableOrDisableEffects() {
    RunStepsIgnoringErrors({
        [this] { host_.SetEffectsDisabled(!host_.EffectsDisabled()); },
        [this] {
            SettingsStore::Current().Save(QStringLiteral("Software"), ProjectInfo().ProjectName, kDisableEffectsKey,
                                          host_.EffectsDisabled() ? QStringLiteral("True") : QStringLiteral("False"));
        },
        [this] {
            if (host_.EffectsDisabled()) {
                StopEffect();
                return;
            }
            if (host_.BackgroundIsUntiledPicture()) LoadWaveEffectIfAny(host_.CurrentFrameName());
            StartEffect();
        },
    });
}

void RipplingWater::TimerRipplingWater_Timer() {
    if (GameFlags().GameStopped) {
        host_.SetTimerEnabled(false);
        return;
    }
    if (host_.IsTimerEnabled() && waveEffectLoaded_) {
        waveStepDone_ = false;
        const bool drawn = RunGuarded(
            [this] {
                DrawStep();
                host_.ShowRipplePicture(picRipplingWater_);
                host_.SetDefaultPointer();
            },
            [this](const RuntimeError& failure) {
                waveEffectLoaded_ = false;
                host_.SetTimerEnabled(false);
                ReportErrorWithDescription(kRenderingFailure, failure);
            });
        // A failed step leaves WaveStepDone false.
        if (!drawn) return;
    }
    if (!waveEffectLoaded_) host_.SetTimerEnabled(false);
    waveStepDone_ = true;
}

void RipplingWater::DrawStep() {
    const int width = rectTwips_.width() / kTwipsPerPixel;
    const int height = rectTwips_.height() / kTwipsPerPixel;
    const float phase = Phase(library_.OndineTime(0));
    library_.OndineWave(picRipplingWater_, 0, 0, width, height, picOriginal_, 0, 0, waveSetting_, kWaveLevels, phase,
                        kViewAngle, 0, 0);
    library_.OndineFastMask(picRipplingWater_, 0, 0, width, height, picMasked_, 0, 0, picMask_, 0, 0, 0);
}

// The ripple's speed grows with the fourth power of WaveSpeed + 2: 8 gives
// one radian every 300 clock units, -2 stands still.
float RipplingWater::Phase(qint32 clock) const {
    const int speed = waveSpeed_ + 2;
    if (speed > 32767) throw RuntimeError(RuntimeError::Overflow); // a 16-bit sum
    const double direction = waveReversed_ ? -1.0 : 1.0;
    return float(direction * std::pow(speed / 10.0, 4) / 300.0 * clock);
}

} // namespace storyloom
