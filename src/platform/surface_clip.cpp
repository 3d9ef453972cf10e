/*
 * Checks that drawing surfaces are 32-bit images and clips one rectangle shared by several
 * surfaces, so that a caller can walk the pixels without further bounds checks.
 */
#include "platform/surface_clip.h"

#include "platform/runtime_error.h"

#include <algorithm>

namespace storyloom {

void RequireSurface32(const QImage& surface) {
    if (surface.isNull() || surface.depth() != 32) throw RuntimeError(RuntimeError::InvalidProcedureCall);
}

bool ClipToSurfaces(int& width, int& height, std::initializer_list<SurfaceOrigin> surfaces) {
    int shiftX = 0;
    int shiftY = 0;
    for (const auto& s : surfaces) {
        // The largest overshoot left or up on any surface decides a single shift for all of them,
        // so the surfaces stay aligned pixel for pixel.
        shiftX = std::max(shiftX, -s.origin.x());
        shiftY = std::max(shiftY, -s.origin.y());
    }
    width -= shiftX;
    height -= shiftY;
    for (const auto& s : surfaces) {
        s.origin += QPoint(shiftX, shiftY);
        // Example: an origin of (-3, 0) gives shiftX 3, so a width of 10 becomes 7 and every
        // origin moves 3 to the right before the right edges trim further.
        width = std::min(width, s.surface.width() - s.origin.x());
        height = std::min(height, s.surface.height() - s.origin.y());
    }
    return width > 0 && height > 0;
}

} // namespace storyloom
