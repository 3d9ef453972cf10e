/*
 * Starts in the desktop mode and installs itself as the display device until destroyed. It records
 * each mode change and takes on the new size only when the preset answer is Changed or
 * RestartNeeded.
 */
#include "support/fake_display.h"

namespace storyloom {

FakeDisplay::FakeDisplay(QSize desktop, int refreshRate)
    : desktop_(desktop), mode_(desktop), refreshRate_(refreshRate) {
    DisplayDevice::Install(this);
}

FakeDisplay::~FakeDisplay() { DisplayDevice::Install(nullptr); }

DisplayDevice::ChangeResult FakeDisplay::ChangeMode(QSize size, std::optional<int> refreshRate) {
    changes.push_back({size, refreshRate});
    if (answer == Changed || answer == RestartNeeded) mode_ = size;
    return answer;
}

} // namespace storyloom
