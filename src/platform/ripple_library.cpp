/*
 * Implements the effects library: a millisecond clock, a water ripple and a masked copy, all on
 * 32-bit images. OndineWave works row by row. Two sines of the row number and the phase give a
 * sideways shift, which ShiftRow applies with sub-pixel blending through MixRgb32. A third sine
 * picks a nearby source row as vertical shimmer. OndineFastMask copies pixels from a second image
 * wherever the mask is white.
 */
#include "platform/ripple_library.h"

#include "platform/rgb32_pixels.h"
#include "platform/surface_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace storyloom {

namespace {

constexpr int kDefaultWaveHeight = 3;
constexpr int kHighestWave = 24;
constexpr int kRowsPerLevel = 8;
constexpr double kLowestViewAngle = 10.0;

// For example, 0 or -5 gives 3, 10 gives 10 and 30 gives 24.
int WaveHeightOf(qint32 waveSetting) {
    return waveSetting <= 0 ? kDefaultWaveHeight : std::min<int>(waveSetting, kHighestWave);
}

// How much of the full wave height a row gets: 1 everywhere when the water is
// seen from above, growing from the top row down when seen from the side.
double DepthScale(double viewAngle, int row, int rows) {
    // The angle is clamped to 10..90 degrees. At 90 the sine is 1, so every row scales by 1. At 30
    // the flattest value is 0.5, so in a 100-row rectangle the top row gets 0.505 and the bottom
    // row 1.0.
    const double angle = std::clamp(viewAngle, kLowestViewAngle, 90.0);
    const double flattest = std::sin(angle * std::numbers::pi / 180.0);
    return flattest + (1.0 - flattest) * (row + 1) / rows;
}

// Copies one row of `width` pixels moved sideways by `shift256` 256ths of a
// pixel, repeating the edge pixels where the shift uncovers the row's ends.
void ShiftRow(quint32* out, const quint32* in, int width, int shift256) {
    // The arithmetic shift floors and the mask keeps the positive remainder: -384 gives whole -2
    // and fraction 128.
    const int whole = shift256 >> 8; // rounds towards minus infinity
    const quint32 fraction = quint32(shift256 & 0xFF);
    const int last = width - 1;
    for (int x = 0; x < width; ++x) {
        // Content moves right by the shift, with the weight of 256 - fraction on the right-hand
        // pixel. A shift of 0 copies in[x], and 384 (1.5 px) averages in[x-2] and in[x-1].
        const int from = x - whole - 1;
        const quint32 left = in[std::clamp(from, 0, last)];
        const quint32 right = in[std::clamp(from + 1, 0, last)];
        out[x] = MixRgb32(left, right, 256 - fraction);
    }
}

} // namespace

RippleLibrary::RippleLibrary() { clock_.start(); }

// Mode 1 restarts the clock and returns 0. Any other mode returns the milliseconds since the last
// restart or since construction, capped at the qint32 maximum.
qint32 RippleLibrary::OndineTime(qint32 mode) {
    if (mode == 1) {
        clock_.restart();
        return 0;
    }
    return qint32(std::min<qint64>(clock_.elapsed(), std::numeric_limits<qint32>::max()));
}

void RippleLibrary::OndineWave(QImage& destination, qint32 destX, qint32 destY, qint32 width, qint32 height,
                               const QImage& source, qint32 sourceX, qint32 sourceY, qint32 waveSetting,
                               qint32 waveLevels, float phase, double viewAngle, qint32, qint32) {
    if (width <= 0 || height <= 0) return;
    RequireSurface32(destination);
    RequireSurface32(source);
    QPoint to(destX, destY);
    QPoint from(sourceX, sourceY);
    if (!ClipToSurfaces(width, height, {{destination, to}, {source, from}})) return;

    const double waveHeight = WaveHeightOf(waveSetting);
    // Wave length in rows: the game's 4 levels give 32 rows. Zero or fewer levels count as 1,
    // giving 8 rows.
    const double waveLength = kRowsPerLevel * std::max<qint32>(1, waveLevels);
    const double k = 2.0 * std::numbers::pi / waveLength;
    for (int row = 0; row < height; ++row) {
        const double depth = DepthScale(viewAngle, row, height);
        // A smaller, faster wave running against the main one keeps the
        // surface from looking like a regular zigzag.
        const double sideways =
            waveHeight * depth * (0.75 * std::sin(k * row + phase) + 0.25 * std::sin(2.3 * k * row - 1.9 * phase));
        // The shimmer reaches a third of the sideways height. Its source row is clamped to the
        // clipped rectangle, so reads never leave it.
        const double shimmer = waveHeight * depth / 3.0 * std::sin(1.7 * k * row + 1.3 * phase);
        const int sourceRow = std::clamp(row + int(std::lround(shimmer)), 0, height - 1);
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(from.y() + sourceRow)) + from.x();
        auto* out = reinterpret_cast<quint32*>(destination.scanLine(to.y() + row)) + to.x();
        // The shift is converted to 256ths of a pixel and rounded: 1.5 px becomes 384.
        ShiftRow(out, in, width, int(std::lround(sideways * 256.0)));
    }
}

void RippleLibrary::OndineFastMask(QImage& destination, qint32 destX, qint32 destY, qint32 width, qint32 height,
                                   const QImage& second, qint32 secondX, qint32 secondY, const QImage& mask,
                                   qint32 maskX, qint32 maskY, qint32) {
    if (width <= 0 || height <= 0) return;
    RequireSurface32(destination);
    RequireSurface32(second);
    RequireSurface32(mask);
    QPoint to(destX, destY);
    QPoint other(secondX, secondY);
    QPoint by(maskX, maskY);
    if (!ClipToSurfaces(width, height, {{destination, to}, {second, other}, {mask, by}})) return;

    for (int row = 0; row < height; ++row) {
        auto* out = reinterpret_cast<quint32*>(destination.scanLine(to.y() + row)) + to.x();
        const auto* in = reinterpret_cast<const quint32*>(second.constScanLine(other.y() + row)) + other.x();
        const auto* m = reinterpret_cast<const quint32*>(mask.constScanLine(by.y() + row)) + by.x();
        for (int x = 0; x < width; ++x) {
            // Non-white mask pixels leave the destination pixel as it was.
            if (IsWhiteMaskPixel(m[x])) out[x] = in[x];
        }
    }
}

} // namespace storyloom
