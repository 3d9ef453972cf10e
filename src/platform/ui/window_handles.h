#pragma once

namespace storyloom {

class VisualControl;

// Window handles of windowed controls: unique numbers handed out for the
// whole run, and the way back from a number to its control (the video layer
// receives its target window as a number in a command string).
namespace WindowHandles {
int Register(VisualControl* control);
void Unregister(int handle);
// The control with that handle, or nullptr when there is none (any more).
VisualControl* Find(int handle);
} // namespace WindowHandles

} // namespace storyloom
