#pragma once

#include "platform/display_device.h"

#include <functional>

namespace storyloom {

// A display whose modes are pretended: switching the resolution of a modern
// desktop is often impossible and never welcome, so a switched mode only
// changes the size the game lays itself out at, and the full-screen game
// window scales that up to the real desktop. Switching to the desktop's own
// size ends the pretence.
class VirtualDisplay : public DisplayDevice {
public:
    // The desktop is asked afresh each time (the primary screen by default),
    // so that a desktop resized while the player runs is seen.
    using DesktopQuery = std::function<QSize()>;
    explicit VirtualDisplay(DesktopQuery desktop = {}, int refreshRate = 0);

    QSize ScreenSize() const override;
    QSize DesktopSize() const override;
    int StoredRefreshRate() const override;
    // Any size a window can be laid out at is taken; the refresh rate does not
    // matter to a pretended mode.
    ChangeResult ChangeMode(QSize size, std::optional<int> refreshRate) override;

private:
    DesktopQuery desktop_;
    int refreshRate_;
    std::optional<QSize> mode_;
};

} // namespace storyloom
