#pragma once

#include <QColor>
#include <QtGlobal>

namespace storyloom {

// Colours as games store them: 0x00BBGGRR, or 0x800000nn for the system
// colour nn (button face, window text, ...).
using VbColor = quint32;

constexpr VbColor kVbBlack = 0x000000;
constexpr VbColor kVbWhite = 0xFFFFFF;
constexpr VbColor kVbButtonFace = 0x8000000F;
constexpr VbColor kVbButtonShadow = 0x80000010;
constexpr VbColor kVbButtonText = 0x80000012;

QColor ToQColor(VbColor color);
VbColor FromQColor(const QColor& color);

} // namespace storyloom
