#include "platform/ui/vb_color.h"

#include <array>

namespace storyloom {

namespace {

// The classic system palette, indexed by the low byte of a system colour.
constexpr std::array<QRgb, 25> kSystemColors{{
    0xFFC8C8C8, // scroll bar
    0xFF000000, // desktop
    0xFF99B4D1, // active caption
    0xFFBFCDDB, // inactive caption
    0xFFF0F0F0, // menu
    0xFFFFFFFF, // window
    0xFF646464, // window frame
    0xFF000000, // menu text
    0xFF000000, // window text
    0xFF000000, // caption text
    0xFFB4B4B4, // active border
    0xFFF4F7FC, // inactive border
    0xFFABABAB, // application workspace
    0xFF3399FF, // highlight
    0xFFFFFFFF, // highlight text
    0xFFF0F0F0, // button face
    0xFFA0A0A0, // button shadow
    0xFF6D6D6D, // grey text
    0xFF000000, // button text
    0xFF434E54, // inactive caption text
    0xFFFFFFFF, // button highlight
    0xFF696969, // 3D dark shadow
    0xFFE3E3E3, // 3D light
    0xFF000000, // tooltip text
    0xFFFFFFE1, // tooltip background
}};

} // namespace

QColor ToQColor(VbColor color) {
    if (color & 0x80000000u) {
        const quint32 index = color & 0xFFu;
        return QColor::fromRgb(index < kSystemColors.size() ? kSystemColors[index] : 0xFF000000);
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

VbColor FromQColor(const QColor& color) {
    return VbColor(color.red()) | (VbColor(color.green()) << 8) | (VbColor(color.blue()) << 16);
}

} // namespace storyloom
