#pragma once

namespace storyloom {

// Mouse buttons and shift states as handlers receive them.
enum MouseButton { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftState { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// A mouse event as a control's handler receives it: the button (one of
// MouseButton for presses and releases, the buttons held for moves), the
// shift state, and the position relative to the control's top-left corner,
// in twips.
struct MouseEventArgs {
    int button = 0;
    int shift = 0;
    double x = 0;
    double y = 0;
};

// States of a drag passing over a control.
enum DragOverState { kDragEnter = 0, kDragLeave = 1, kDragOver = 2 };

} // namespace storyloom
