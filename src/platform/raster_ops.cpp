/*
 * Carries out the rectangle operations on 32-bit images by treating each scan line as an array of
 * quint32 pixels. Each operation checks its surfaces first. Copy and merge-paint then let
 * ClipToSurfaces shrink the rectangle and move its corners before any row is touched.
 */
#include "platform/raster_ops.h"

#include "platform/rgb32_pixels.h"
#include "platform/surface_clip.h"

#include <algorithm>
#include <cstring>

namespace storyloom {

namespace {

// Pointer to pixel x of row y. It relies on 4-byte pixels, which the RequireSurface32 checks
// guarantee before any call.
const quint32* Row(const QImage& image, int y, int x = 0) {
    return reinterpret_cast<const quint32*>(image.constScanLine(y)) + x;
}

quint32* Row(QImage& image, int y, int x = 0) { return reinterpret_cast<quint32*>(image.scanLine(y)) + x; }

} // namespace

void CopyRect(QImage& destination, QPoint to, const QImage& source, QRect from) {
    if (from.isEmpty()) return;
    RequireSurface32(destination);
    RequireSurface32(source);
    QPoint at = from.topLeft();
    int width = from.width();
    int height = from.height();
    // Clipping may shrink width and height and move both corners. A false result means nothing is
    // left to copy.
    if (!ClipToSurfaces(width, height, {{destination, to}, {source, at}})) return;
    for (int y = 0; y < height; ++y)
        std::memcpy(Row(destination, to.y() + y, to.x()), Row(source, at.y() + y, at.x()), size_t(width) * 4);
}

void CrossFade(QImage& out, const QImage& start, const QImage& end, quint8 alpha) {
    RequireSurface32(start);
    RequireSurface32(end);
    if (out.size() != start.size() || out.format() != QImage::Format_RGB32)
        out = QImage(start.size(), QImage::Format_RGB32);
    // The output keeps start's width. Where end is narrower or shorter, start's pixels are copied
    // without blending.
    const int width = start.width();
    const int blendWidth = std::min(width, end.width());
    const int blendHeight = std::min(start.height(), end.height());
    for (int y = 0; y < start.height(); ++y) {
        const quint32* from = Row(start, y);
        quint32* to = Row(out, y);
        int x = 0;
        if (y < blendHeight) {
            const quint32* over = Row(end, y);
            for (; x < blendWidth; ++x) to[x] = BlendRgb32(from[x], over[x], alpha);
        }
        // Copies the rest of the row. On rows below end's height x is still 0, so the whole row
        // comes from start.
        std::memcpy(to + x, from + x, size_t(width - x) * 4);
    }
}

void MergePaint(QImage& destination, const QImage& source, int width, int height) {
    if (width <= 0 || height <= 0) return;
    RequireSurface32(destination);
    RequireSurface32(source);
    // Both corners begin at the origin, as the operation always works from the top-left corners.
    QPoint to;
    QPoint from;
    if (!ClipToSurfaces(width, height, {{destination, to}, {source, from}})) return;
    for (int y = 0; y < height; ++y) {
        quint32* d = Row(destination, y);
        const quint32* s = Row(source, y);
        // kOpaque forces the alpha byte to FF, whatever the inverted source alpha gives. For
        // example, d = 0xFF102030 with a black source 0xFF000000 gives 0xFFFFFFFF.
        for (int x = 0; x < width; ++x) d[x] = kOpaque | d[x] | ~s[x];
    }
}

} // namespace storyloom
