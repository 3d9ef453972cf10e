#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

namespace storyloom {

// Games are laid out in twips, fifteen to a pixel, everywhere.
constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(double twips) { return qRound(twips / kTwipsPerPixel); }
inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

} // namespace storyloom
