/*
 * Tests the 32-bit raster helpers CrossFade, MergePaint and CopyRect on small filled QImages.
 * CrossFade is compared pixel by pixel with a rounded constant-alpha formula for every alpha from
 * 0 to 255. Clipping is checked whenever the sizes of the surfaces differ, as is reuse of the
 * output buffer. Images that are null or not 32-bit are expected to throw RuntimeError.
 */
#include "platform/raster_ops.h"
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace storyloom {
namespace {

QImage Filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Rounded blend where alpha weighs the source: destination 0, source 255 and alpha 128 give
// 128*255/255 = 128. The callers pass start as destination and end as source, so alpha 255 shows
// only the end picture.
int ReferenceBlend(int destination, int source, int alpha) {
    return int(std::lround((source * alpha + destination * (255 - alpha)) / 255.0));
}

TEST(CrossFade, MatchesTheConstantAlphaBlendForEveryAlpha) {
    // Extremes, values beside them and both sides of the midpoint, so off-by-one rounding shows up
    // in some channel.
    const int levels[] = {0, 1, 16, 127, 128, 200, 254, 255};
    QImage start(8, 8, QImage::Format_RGB32);
    QImage end(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            start.setPixel(x, y, qRgb(levels[x], levels[y], levels[(x + y) % 8]));
            // End uses different index patterns from start, so every channel blends two unequal
            // values somewhere.
            end.setPixel(x, y, qRgb(levels[y], levels[7 - x], levels[(x * 3) % 8]));
        }
    QImage out;
    // The same out image is passed on every round, so CrossFade must give correct results whether
    // or not out already holds a previous frame.
    for (int alpha = 0; alpha <= 255; ++alpha) {
        CrossFade(out, start, end, quint8(alpha));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const QRgb s = start.pixel(x, y), e = end.pixel(x, y), o = out.pixel(x, y);
                ASSERT_EQ(qRed(o), ReferenceBlend(qRed(s), qRed(e), alpha)) << alpha << " " << x << "," << y;
                ASSERT_EQ(qGreen(o), ReferenceBlend(qGreen(s), qGreen(e), alpha)) << alpha;
                ASSERT_EQ(qBlue(o), ReferenceBlend(qBlue(s), qBlue(e), alpha)) << alpha;
            }
    }
}

TEST(CrossFade, HalfwayBetweenBlackAndWhiteIsMidGrey) {
    QImage out;
    CrossFade(out, Filled({4, 4}, qRgb(0, 0, 0)), Filled({4, 4}, qRgb(255, 255, 255)), 128);
    EXPECT_EQ(out.pixel(2, 2), qRgb(128, 128, 128));
    EXPECT_EQ(out.format(), QImage::Format_RGB32);
}

// A 4x3 end inside a 10x6 start: only that corner blends, and the rest of out becomes start
// (black), not the 9,9,9 it held before.
TEST(CrossFade, BlendsOnlyWhereTheEndPictureLiesAndReusesTheBuffer) {
    const QImage start = Filled({10, 6}, qRgb(0, 0, 0));
    QImage out = Filled({10, 6}, qRgb(9, 9, 9));
    const uchar* buffer = out.constBits();
    CrossFade(out, start, Filled({4, 3}, qRgb(255, 255, 255)), 255);
    // Out already has the right size and format, so its pixel memory must not be reallocated.
    EXPECT_EQ(out.constBits(), buffer);
    EXPECT_EQ(out.pixel(3, 2), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(4, 2), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(3, 3), qRgb(0, 0, 0));

    // End is larger than start, so out keeps the start size and the whole of it is end.
    CrossFade(out, start, Filled({30, 30}, qRgb(255, 255, 255)), 255); // larger: clipped
    EXPECT_EQ(out.size(), QSize(10, 6));
    EXPECT_EQ(out.pixel(9, 5), qRgb(255, 255, 255));
}

TEST(MergePaint, BlackSourceTurnsWhiteAndWhiteLeavesTheDestination) {
    QImage destination = Filled({4, 2}, qRgb(10, 100, 200));
    QImage mask = Filled({4, 2}, qRgb(255, 255, 255));
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    mask.setPixel(3, 1, qRgb(0, 0, 0)); // outside the rectangle
    // The rectangle is 3x2 from the origin, so the black mask pixel at (3,1) lies outside it and
    // is ignored.
    MergePaint(destination, mask, 3, 2);
    EXPECT_EQ(destination.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(destination.pixel(0, 0), qRgb(10, 100, 200));
    EXPECT_EQ(destination.pixel(3, 1), qRgb(10, 100, 200));
}

TEST(CopyRect, ClipsToBothSurfaces) {
    QImage destination = Filled({4, 4}, qRgb(0, 0, 0));
    const QImage source = Filled({3, 3}, qRgb(50, 60, 70));
    // The source lands at (2,-1): its row 0 falls above the destination, and only destination
    // columns 2 and 3 exist. Destination (2,0) therefore comes from source (0,1), and (3,1) from
    // source (1,2).
    CopyRect(destination, QPoint(2, -1), source, QRect(0, 0, 10, 10));
    EXPECT_EQ(destination.pixel(2, 0), qRgb(50, 60, 70));
    EXPECT_EQ(destination.pixel(3, 1), qRgb(50, 60, 70));
    EXPECT_EQ(destination.pixel(3, 2), qRgb(0, 0, 0)); // source row 3 does not exist
    EXPECT_EQ(destination.pixel(1, 0), qRgb(0, 0, 0));
}

TEST(RasterOps, RefuseSurfacesThatAreNotThirtyTwoBit) {
    QImage out;
    const QImage good = Filled({2, 2}, qRgb(1, 2, 3));
    QImage indexed(2, 2, QImage::Format_Indexed8);
    EXPECT_THROW(CrossFade(out, QImage(), good, 10), RuntimeError);
    EXPECT_THROW(CrossFade(out, good, indexed, 10), RuntimeError);
    QImage target = good;
    EXPECT_THROW(MergePaint(target, indexed, 2, 2), RuntimeError);
    // A null source is refused even though the destination is valid.
    EXPECT_THROW(CopyRect(target, {}, QImage(), QRect(0, 0, 2, 2)), RuntimeError);
}

} // namespace
} // namespace storyloom
