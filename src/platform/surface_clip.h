#pragma once

#include <QImage>
#include <QPoint>
#include <initializer_list>

namespace storyloom {

// One surface taking part in a drawing call, with the top-left corner of the
// call's rectangle on it.
struct SurfaceOrigin {
    const QImage& surface;
    QPoint& origin;
};

// Throws "Invalid procedure call or argument" unless `surface` is a 32-bit image.
void RequireSurface32(const QImage& surface);

// Shrinks the width x height rectangle that a call draws so that it lies inside
// every surface at that surface's origin. A negative origin moves every origin
// right or down by the same amount. Returns false when nothing is left to draw.
bool ClipToSurfaces(int& width, int& height, std::initializer_list<SurfaceOrigin> surfaces);

} // namespace storyloom
