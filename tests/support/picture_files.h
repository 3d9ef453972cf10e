#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

namespace storyloom::test {

// Writes a picture of one colour in the given format ("BMP", "JPG", "PNG", "GIF").
void WriteSolidPicture(const QString& path, QSize size, QColor color, const char* format = "BMP");

// Writes a real cursor file (type 2, one 32-bit image) with its hot spot.
void WriteCursorFile(const QString& path, QSize size, QPoint hotSpot, QColor color);

} // namespace storyloom::test

namespace storyloom::test {

// Writes a one-colour GIF (Qt reads GIF but cannot write it).
void WriteSolidGif(const QString& path, QSize size, QColor color);

} // namespace storyloom::test
