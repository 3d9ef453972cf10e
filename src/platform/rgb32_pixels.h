#pragma once

#include <QtGlobal>

namespace storyloom {

// Pixel arithmetic on 0xAARRGGBB values, red and blue (and green alone) worked
// in one 32-bit multiply each, so that loops over scan lines stay cheap.

constexpr quint32 kOpaque = 0xFF000000u;

// a + (b - a) * weight / 256, weight 0 to 256.
inline quint32 MixRgb32(quint32 a, quint32 b, quint32 weight) {
    const quint32 keep = 256 - weight;
    const quint32 rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const quint32 g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return kOpaque | rb | g;
}

// (source * alpha + destination * (255 - alpha)) / 255, rounded, per colour:
// the constant-alpha blend of a picture over another.
inline quint32 BlendRgb32(quint32 destination, quint32 source, quint32 alpha) {
    const quint32 keep = 255 - alpha;
    quint32 rb = (source & 0xFF00FFu) * alpha + (destination & 0xFF00FFu) * keep + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    quint32 g = (source & 0x00FF00u) * alpha + (destination & 0x00FF00u) * keep + 0x008000u;
    g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    return kOpaque | rb | g;
}

// A mask pixel counts as white when its brightness is at least half.
inline bool IsWhiteMaskPixel(quint32 pixel) {
    const quint32 r = (pixel >> 16) & 0xFFu;
    const quint32 g = (pixel >> 8) & 0xFFu;
    const quint32 b = pixel & 0xFFu;
    return r * 77 + g * 150 + b * 29 >= 128u * 256u;
}

} // namespace storyloom
