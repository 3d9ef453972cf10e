#include "effects/slide_strip.h"
#include "platform/raster_ops.h"
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

constexpr QSize kFrame(40, 30);
constexpr int kOld = 1;
constexpr int kNew = 2;

// Every pixel tells which picture it belongs to and where it lies in it.
QImage Coded(int picture) {
    QImage image(kFrame, QImage::Format_RGB32);
    for (int y = 0; y < kFrame.height(); ++y)
        for (int x = 0; x < kFrame.width(); ++x) image.setPixel(x, y, qRgb(picture, x, y));
    return image;
}

QImage FrameAt(const SlideStrip& slide, double f) {
    QImage frame(kFrame, QImage::Format_RGB32);
    frame.fill(Qt::white);
    const QPoint offset = slide.OffsetAt(f);
    CopyRect(frame, QPoint(0, 0), slide.picture(), QRect(-offset, kFrame));
    return frame;
}

struct Seen {
    QPoint onScreen;
    int picture;
    QPoint inPicture;
};

struct HalfwayCase {
    int kind;
    const char* name;
    Seen first;
    Seen second;
};

TEST(SlideStrip, HalfwayEachSlideShowsHalfOfEachFrame) {
    const int w = kFrame.width(), h = kFrame.height();
    const HalfwayCase cases[] = {
        // Slide Left: the new frame enters from the left, the old one leaves at the right.
        {2, "Slide Left", {{0, 5}, kNew, {w / 2, 5}}, {{w / 2, 5}, kOld, {0, 5}}},
        // Slide Right: the new frame enters from the right.
        {3, "Slide Right", {{0, 5}, kOld, {w / 2, 5}}, {{w / 2, 5}, kNew, {0, 5}}},
        // Slide Up: the new frame enters from the top.
        {4, "Slide Up", {{5, 0}, kNew, {5, h / 2}}, {{5, h / 2}, kOld, {5, 0}}},
        // Slide Down: the new frame enters from the bottom.
        {5, "Slide Down", {{5, 0}, kOld, {5, h / 2}}, {{5, h / 2}, kNew, {5, 0}}},
    };
    for (const auto& c : cases) {
        const SlideStrip slide(c.kind, Coded(kOld), Coded(kNew), kFrame);
        const QImage halfway = FrameAt(slide, 0.5);
        for (const Seen& s : {c.first, c.second}) {
            EXPECT_EQ(halfway.pixel(s.onScreen), qRgb(s.picture, s.inPicture.x(), s.inPicture.y()))
                << c.name << " at " << s.onScreen.x() << "," << s.onScreen.y();
        }
        EXPECT_EQ(FrameAt(slide, 0.0), Coded(kOld)) << c.name;
        EXPECT_EQ(FrameAt(slide, 1.0), Coded(kNew)) << c.name;
    }
}

TEST(SlideStrip, OffsetsFollowTheProgressInWholePixels) {
    EXPECT_EQ(SlideStrip(2, Coded(kOld), Coded(kNew), kFrame).OffsetAt(0.25), QPoint(-30, 0));
    EXPECT_EQ(SlideStrip(3, Coded(kOld), Coded(kNew), kFrame).OffsetAt(0.25), QPoint(-10, 0));
    EXPECT_EQ(SlideStrip(4, Coded(kOld), Coded(kNew), kFrame).OffsetAt(0.1), QPoint(0, -27));
    EXPECT_EQ(SlideStrip(5, Coded(kOld), Coded(kNew), kFrame).OffsetAt(0.1), QPoint(0, -3));
}

TEST(SlideStrip, ToleratesPicturesOfAnotherSizeAndRefusesOtherKinds) {
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(qRgb(7, 7, 7));
    const SlideStrip slide(3, small, Coded(kNew), kFrame);
    EXPECT_EQ(slide.picture().size(), QSize(80, 30));
    EXPECT_EQ(slide.picture().pixel(9, 9), qRgb(7, 7, 7));
    EXPECT_EQ(slide.picture().pixel(40, 29), qRgb(kNew, 0, 29));
    EXPECT_THROW(SlideStrip(1, small, small, kFrame), RuntimeError);
    EXPECT_THROW(SlideStrip(2, small, QImage(), kFrame), RuntimeError);
}

} // namespace
} // namespace storyloom
