/*
 * Lays out a cursor file byte by byte in little-endian order: a directory naming one image, a
 * 40-byte bitmap header, the 32-bit pixels of one colour, then an all-zero AND mask. The whole
 * file is built in a QByteArray and then written at once; a failed open fails the current
 * GoogleTest.
 */
#include "support/picture_files.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace storyloom::test {

void WriteCursorFile(const QString& path, QSize size, QPoint hotSpot, QColor color) {
    const int w = size.width(), h = size.height();
    // Each mask row holds one bit per pixel, padded to whole 32-bit words: a width of 20 gives 4
    // bytes a row, 33 gives 8.
    const int maskRow = ((w + 31) / 32) * 4;
    // The image size counts the 40-byte header, 4 bytes per pixel and the mask rows, and is also
    // what the directory entry declares.
    const quint32 imageBytes = 40 + quint32(w * h * 4 + maskRow * h);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(2) << quint16(1);                       // directory: cursor, one image
    out << quint8(w) << quint8(h) << quint8(0) << quint8(0);             // size, colours, reserved
    out << quint16(hotSpot.x()) << quint16(hotSpot.y());                 // hot spot
    out << imageBytes << quint32(22);                                    // size and offset of the image
    // The height is written doubled because the bitmap covers the colour image and the mask
    // stacked together.
    out << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0)
        << quint32(0) << qint32(0) << qint32(0) << quint32(0) << quint32(0); // bitmap header
    for (int i = 0; i < w * h; ++i) out << quint8(color.blue()) << quint8(color.green()) << quint8(color.red()) << quint8(255);
    for (int i = 0; i < maskRow * h; ++i) out << quint8(0);               // AND mask: all opaque
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace storyloom::test

