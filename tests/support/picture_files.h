#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

namespace storyloom::test {

// Writes a real cursor file (type 2, one 32-bit image) with its hot spot.
// Image tools write cursors as icons, so the bytes are laid out here.
void WriteCursorFile(const QString& path, QSize size, QPoint hotSpot, QColor color);

} // namespace storyloom::test
