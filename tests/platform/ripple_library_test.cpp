/*
 * Tests the ripple effects and their timer against a gradient picture whose red channel encodes
 * the source column and whose green channel encodes the source row. Reading those channels back
 * from a rippled image shows how far each row was displaced. OndineWave is checked for row-wise
 * sideways shifts bounded by its wave setting, for determinism at equal phase and for clipping to
 * its rectangle. OndineFastMask is checked for thresholding its mask and for reading each surface
 * from its own corner.
 */
#include "platform/ripple_library.h"
#include "platform/runtime_error.h"

#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace storyloom {
namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 40;
// With 60 columns, red tops out at 59*4 = 236, so the gradient never saturates and red/4 recovers
// the column.
constexpr int kStep = 4; // red grows by 4 per column in the test picture

// Red tells the column a pixel came from, green the row.
QImage Gradient() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) image.setPixel(x, y, qRgb(x * kStep, y, 0));
    return image;
}

// How far each row of `rippled` was moved sideways, read in the middle of the
// row where the edges cannot interfere.
std::vector<double> RowShifts(const QImage& rippled) {
    std::vector<double> shifts;
    for (int y = 0; y < rippled.height(); ++y) {
        const int x = rippled.width() / 2;
        // Shift is the column read minus the column the pixel came from: red 112 read at x = 30
        // means source column 28, a shift of +2.
        shifts.push_back(x - qRed(rippled.pixel(x, y)) / double(kStep));
    }
    return shifts;
}

QImage Ripple(RippleLibrary& library, float phase, int waveSetting = 5) {
    QImage out(kWidth, kHeight, QImage::Format_RGB32);
    // Filled black first, so pixels the effect failed to write are easy to spot.
    out.fill(Qt::black);
    library.OndineWave(out, 0, 0, kWidth, kHeight, Gradient(), 0, 0, waveSetting, 4, phase, 90.0, 0, 0);
    return out;
}

// The assertions treat the value as milliseconds since the library was created or last restarted
// with mode 1.
TEST(OndineTime, ModeOneRestartsTheClockAndModeZeroReadsIt) {
    RippleLibrary library;
    QThread::msleep(30);
    const qint32 before = library.OndineTime(0);
    EXPECT_GE(before, 30);
    library.OndineTime(1);
    const qint32 afterRestart = library.OndineTime(0);
    EXPECT_LT(afterRestart, before);
    QThread::msleep(20);
    EXPECT_GE(library.OndineTime(0), afterRestart + 20);
}

TEST(OndineWave, MovesEachRowSidewaysByAWaveOfTheSettingsHeight) {
    RippleLibrary library;
    const QImage rippled = Ripple(library, 0.0f, 5);
    const std::vector<double> shifts = RowShifts(rippled);
    double lowest = 0, highest = 0;
    for (int y = 0; y < kHeight; ++y) {
        // A whole row moves together: the gradient keeps its slope.
        EXPECT_NEAR(qRed(rippled.pixel(kWidth / 2 + 5, y)) - qRed(rippled.pixel(kWidth / 2, y)), 5 * kStep, 1);
        // No row moves further than the wave setting of 5, with a small tolerance for rounding.
        EXPECT_LE(std::abs(shifts[y]), 5.01);
        // The vertical shimmer takes rows from close by only.
        EXPECT_LE(std::abs(qGreen(rippled.pixel(kWidth / 2, y)) - y), 2);
        lowest = std::min(lowest, shifts[y]);
        highest = std::max(highest, shifts[y]);
    }
    // Shifts of more than 3 both ways prove a real wave and not a constant offset.
    EXPECT_LT(lowest, -3.0);
    EXPECT_GT(highest, 3.0);
}

TEST(OndineWave, AGrowingPhaseAnimatesTheRipple) {
    RippleLibrary library;
    // Equal phase must give identical images, so the effect depends on the phase argument and not
    // on the clock.
    EXPECT_EQ(Ripple(library, 1.0f), Ripple(library, 1.0f));
    const std::vector<double> first = RowShifts(Ripple(library, 1.0f));
    const std::vector<double> later = RowShifts(Ripple(library, 1.5f));
    int rowsMoved = 0;
    // A row counts as moved when its shift changes by more than half a pixel.
    for (int y = 0; y < kHeight; ++y) rowsMoved += std::abs(first[y] - later[y]) > 0.5;
    EXPECT_GT(rowsMoved, kHeight / 2);
}

TEST(OndineWave, DrawsOnlyInsideItsRectangleClippedToTheSurfaces) {
    RippleLibrary library;
    QImage out(kWidth, kHeight, QImage::Format_RGB32);
    out.fill(qRgb(1, 2, 3));
    // The rectangle covers x 10..29 and y 5..14, so (9,5), (30,5) and (10,15) lie just outside it
    // and (20,10) inside.
    library.OndineWave(out, 10, 5, 20, 10, Gradient(), 0, 0, 3, 4, 0.7f, 90.0, 0, 0);
    EXPECT_EQ(out.pixel(9, 5), qRgb(1, 2, 3));
    EXPECT_EQ(out.pixel(30, 5), qRgb(1, 2, 3));
    EXPECT_EQ(out.pixel(10, 15), qRgb(1, 2, 3));
    EXPECT_NE(out.pixel(20, 10), qRgb(1, 2, 3));

    // A rectangle larger than both surfaces stays inside them.
    library.OndineWave(out, 50, 30, 5000, 5000, Gradient(), 0, 0, 24, 4, 2.0f, 30.0, 0, 0);
    EXPECT_EQ(out.pixel(49, 29), qRgb(1, 2, 3));
}

// One mask colour together with whether it should select the second surface.
struct MaskCase {
    const char* what;
    QRgb mask;
    bool takesSecond;
};

// Greys of 200 and above select the second surface and 60 and below do not, which tolerates JPEG
// noise near pure black and white.
TEST(OndineFastMask, WhiteMaskPixelsTakeTheSecondSurfaceAndBlackOnesKeepTheirOwn) {
    const MaskCase cases[] = {
        {"white", qRgb(255, 255, 255), true},  {"black", qRgb(0, 0, 0), false},
        {"light grey", qRgb(200, 200, 200), true}, {"dark grey", qRgb(60, 60, 60), false},
        {"near-white of a JPEG", qRgb(250, 247, 252), true}, {"near-black of a JPEG", qRgb(4, 2, 7), false},
    };
    RippleLibrary library;
    for (const auto& c : cases) {
        QImage destination(6, 4, QImage::Format_RGB32);
        destination.fill(qRgb(10, 20, 30));
        QImage second(6, 4, QImage::Format_RGB32);
        second.fill(qRgb(200, 100, 50));
        QImage mask(6, 4, QImage::Format_RGB32);
        mask.fill(c.mask);
        // The rectangle is 3x2 at (1,1), covering x 1..3 and y 1..2, so (2,2) is inside and (0,0)
        // and (4,3) are not.
        library.OndineFastMask(destination, 1, 1, 3, 2, second, 1, 1, mask, 0, 0, 0);
        EXPECT_EQ(destination.pixel(2, 2), c.takesSecond ? qRgb(200, 100, 50) : qRgb(10, 20, 30)) << c.what;
        EXPECT_EQ(destination.pixel(0, 0), qRgb(10, 20, 30)) << c.what; // outside the rectangle
        EXPECT_EQ(destination.pixel(4, 3), qRgb(10, 20, 30)) << c.what;
    }
}

TEST(OndineFastMask, ReadsEachSurfaceAtItsOwnCorner) {
    RippleLibrary library;
    QImage destination(4, 4, QImage::Format_RGB32);
    destination.fill(Qt::black);
    QImage second = Gradient();
    QImage mask(4, 4, QImage::Format_RGB32);
    mask.fill(Qt::black);
    mask.setPixel(3, 3, qRgb(255, 255, 255));
    // Destination (1,1) pairs with mask (2+1, 2+1) = (3,3), the only white mask pixel, and with
    // second (5+1, 6+1) = (6,7); destination (0,0) meets black mask (2,2) and stays black.
    library.OndineFastMask(destination, 0, 0, 2, 2, second, 5, 6, mask, 2, 2, 0);
    EXPECT_EQ(destination.pixel(1, 1), second.pixel(6, 7));
    EXPECT_EQ(destination.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(RippleLibrary, RefusesMissingSurfaces) {
    RippleLibrary library;
    QImage out(4, 4, QImage::Format_RGB32);
    // A null source or mask throws instead of drawing nothing.
    EXPECT_THROW(library.OndineWave(out, 0, 0, 4, 4, QImage(), 0, 0, 1, 4, 0, 90, 0, 0), RuntimeError);
    EXPECT_THROW(library.OndineFastMask(out, 0, 0, 4, 4, out, 0, 0, QImage(), 0, 0, 0), RuntimeError);
}

} // namespace
} // namespace storyloom
