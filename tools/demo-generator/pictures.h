#pragma once

#include "description.h"

#include <QImage>
#include <QPoint>
#include <QString>

namespace storyloom::demo {

// Paints a described picture. Pictures are opaque (RGB32) unless
// `transparent` is set (cursors): then what no shape covers stays clear.
QImage DrawPicture(const Drawing& drawing, bool transparent = false);

// Saves in the format of the file's extension (.bmp, .jpg). Throws
// std::runtime_error when the file cannot be written.
void SavePicture(const QImage& image, const QString& path);

// A cursor file: one 32-bit image with its alpha, an AND mask derived from
// the alpha, and the hot spot in the directory entry, where the player reads
// it (image tools write cursors as icons, which lose the hot spot).
QByteArray EncodeCursor(const QImage& image, QPoint hotSpot);

} // namespace storyloom::demo
