#pragma once

#include "platform/ui/picture.h"

#include <QCursor>

namespace storyloom {

class VisualControl;

// The cursor for a pointer kind (0 to 15, or 99 with its pointer picture;
// 99 without a picture shows the arrow).
QCursor PointerCursor(int kind, const Picture& icon);

// The pointer a control shows: its own when its kind is not 0; a windowless
// control with kind 0 shows the pointer of its container, a windowed one the
// arrow.
QCursor EffectiveCursor(const VisualControl* control);

} // namespace storyloom
