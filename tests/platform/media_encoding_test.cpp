// The media files made from nothing must be what their readers expect: the
// GIF reader sees every frame in its colours, the wave file has its length,
// the AVI's chunks and index agree with each other.
#include "platform/media_encoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

quint32 Le32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

QImage Filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

std::vector<QImage> ReadGif(const QByteArray& gif) {
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> frames;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) frames.push_back(frame);
    return frames;
}

TEST(MediaEncoding, GifFramesComeBackInTheirColours) {
    // Few colours are kept exactly; a picture of many is mapped to a fixed
    // table, each pixel close to where it was.
    QImage split = Filled({150, 3}, Qt::red);
    for (int x = 75; x < 150; ++x) split.setPixel(x, 1, qRgb(0, 0, 255));
    QImage gradient(130, 2, QImage::Format_RGB32);
    for (int x = 0; x < 130; ++x) {
        gradient.setPixel(x, 0, qRgb(x * 255 / 129, 255 - x, x));
        gradient.setPixel(x, 1, qRgb(0, 0, 0));
    }
    const struct {
        const char* name;
        std::vector<QImage> frames;
        int tolerance;
    } cases[] = {
        {"plain frames", {Filled({7, 5}, Qt::green), Filled({7, 5}, Qt::magenta), Filled({7, 5}, Qt::green)}, 0},
        {"over a hundred pixels, two colours", {split}, 0},
        {"many colours", {gradient}, 43},
    };
    for (const auto& c : cases) {
        const std::vector<QImage> read = ReadGif(EncodeAnimatedGif(c.frames, 120));
        ASSERT_EQ(read.size(), c.frames.size()) << c.name;
        for (std::size_t f = 0; f < read.size(); ++f) {
            ASSERT_EQ(read[f].size(), c.frames[f].size()) << c.name;
            for (int y = 0; y < read[f].height(); ++y)
                for (int x = 0; x < read[f].width(); ++x) {
                    const QRgb want = c.frames[f].pixel(x, y), got = read[f].pixel(x, y);
                    const int off = std::max({std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                              std::abs(qBlue(want) - qBlue(got))});
                    ASSERT_LE(off, c.tolerance) << c.name << " frame " << f << " at " << x << "," << y;
                }
        }
    }
    EXPECT_TRUE(EncodeAnimatedGif({}, 100).isEmpty());
}

TEST(MediaEncoding, WaveFilesHoldTheirTonesOneAfterTheOther) {
    const QByteArray wav = EncodeWav({{440, 250}, {0, 125}, {880, 125}});
    ASSERT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(Le32(wav, 4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(Le32(wav, 40), 8000u * 2 / 2); // half a second of 16-bit samples at 8000 per second
    // The rest between the tones is silent.
    const qsizetype rest = 44 + 2 * 8000 / 4 + 2 * 500;
    EXPECT_EQ(wav.mid(rest, 20), QByteArray(20, 0));
}

TEST(MediaEncoding, MotionJpegAviChunksAndIndexAgree) {
    std::vector<QImage> frames;
    for (QColor colour : {Qt::red, Qt::green, Qt::blue}) frames.push_back(Filled({32, 24}, colour));
    const QByteArray avi = EncodeMjpegAvi(frames, 5);
    ASSERT_EQ(avi.left(4), "RIFF");
    EXPECT_EQ(Le32(avi, 4), quint32(avi.size() - 8));
    EXPECT_EQ(avi.mid(8, 4), "AVI ");
    const qsizetype avih = avi.indexOf("avih");
    ASSERT_GT(avih, 0);
    EXPECT_EQ(Le32(avi, avih + 8), 200000u); // microseconds per frame
    EXPECT_EQ(Le32(avi, avih + 8 + 16), 3u);  // frames
    EXPECT_EQ(Le32(avi, avih + 8 + 32), 32u);
    EXPECT_EQ(Le32(avi, avih + 8 + 36), 24u);
    const qsizetype movi = avi.indexOf("movi");
    const qsizetype idx1 = avi.indexOf("idx1");
    ASSERT_GT(movi, 0);
    ASSERT_GT(idx1, movi);
    ASSERT_EQ(Le32(avi, idx1 + 4), 3u * 16);
    for (int i = 0; i < 3; ++i) {
        const qsizetype entry = idx1 + 8 + i * 16;
        const qsizetype chunk = movi + Le32(avi, entry + 8);
        EXPECT_EQ(avi.mid(chunk, 4), "00dc") << i;
        EXPECT_EQ(Le32(avi, chunk + 4), Le32(avi, entry + 12)) << i;
        // Each frame is a JPEG picture of its colour.
        const QImage frame = QImage::fromData(avi.mid(chunk + 8, Le32(avi, chunk + 4)), "JPG");
        ASSERT_EQ(frame.size(), QSize(32, 24)) << i;
        EXPECT_LT(std::abs(qRed(frame.pixel(16, 12)) - qRed(frames[i].pixel(16, 12))), 8) << i;
        EXPECT_LT(std::abs(qBlue(frame.pixel(16, 12)) - qBlue(frames[i].pixel(16, 12))), 8) << i;
    }
    EXPECT_EQ(EncodeMjpegAvi(frames, 5), avi) << "the same frames give the same bytes";
}

} // namespace
} // namespace storyloom
