#include "support/picture_files.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace storyloom::test {

void WriteSolidPicture(const QString& path, QSize size, QColor color, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, format)) << path.toStdString();
}

void WriteCursorFile(const QString& path, QSize size, QPoint hotSpot, QColor color) {
    const int w = size.width(), h = size.height();
    const int maskRow = ((w + 31) / 32) * 4;
    const quint32 imageBytes = 40 + quint32(w * h * 4 + maskRow * h);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(2) << quint16(1);                       // directory: cursor, one image
    out << quint8(w) << quint8(h) << quint8(0) << quint8(0);             // size, colours, reserved
    out << quint16(hotSpot.x()) << quint16(hotSpot.y());                 // hot spot
    out << imageBytes << quint32(22);                                    // size and offset of the image
    out << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0)
        << quint32(0) << qint32(0) << qint32(0) << quint32(0) << quint32(0); // bitmap header
    for (int i = 0; i < w * h; ++i) out << quint8(color.blue()) << quint8(color.green()) << quint8(color.red()) << quint8(255);
    for (int i = 0; i < maskRow * h; ++i) out << quint8(0);               // AND mask: all opaque
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace storyloom::test

namespace storyloom::test {

namespace {

// Packs codes of a fixed width into bytes, lowest bit first, as GIF wants.
class BitWriter {
public:
    void Put(int code, int width) {
        for (int i = 0; i < width; ++i) {
            if (((code >> i) & 1) != 0) current_ |= quint8(1u << bit_);
            if (++bit_ == 8) Flush();
        }
    }
    QByteArray Finish() {
        if (bit_) Flush();
        return bytes_;
    }

private:
    void Flush() {
        bytes_.append(char(current_));
        current_ = 0;
        bit_ = 0;
    }
    QByteArray bytes_;
    quint8 current_ = 0;
    int bit_ = 0;
};

} // namespace

void WriteSolidGif(const QString& path, QSize size, QColor color) {
    // Two-colour palette, minimum code size 2: clear = 4, end = 5, 3-bit codes.
    // A clear code after every two pixels keeps the code width at 3 bits.
    BitWriter bits;
    const int pixels = size.width() * size.height();
    for (int i = 0; i < pixels; ++i) {
        if (i % 2 == 0) bits.Put(4, 3);
        bits.Put(0, 3);
    }
    bits.Put(5, 3);
    const QByteArray lzw = bits.Finish();

    QByteArray data("GIF89a");
    QDataStream out(&data, QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(size.width()) << quint16(size.height()) << quint8(0x80) << quint8(0) << quint8(0);
    out << quint8(color.red()) << quint8(color.green()) << quint8(color.blue()) << quint8(0) << quint8(0) << quint8(0);
    out << quint8(0x2C) << quint16(0) << quint16(0) << quint16(size.width()) << quint16(size.height()) << quint8(0);
    out << quint8(2);
    for (int at = 0; at < lzw.size(); at += 255) {
        const QByteArray block = lzw.mid(at, 255);
        out << quint8(block.size());
        out.writeRawData(block.constData(), int(block.size()));
    }
    out << quint8(0) << quint8(0x3B);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace storyloom::test
