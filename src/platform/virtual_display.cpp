/*
 * Pretends display modes: a chosen mode is kept only as a size, which ScreenSize reports in place
 * of the desktop size that the query supplies afresh each time. Without a primary screen, the
 * desktop is taken as 1024 by 768 and the refresh rate as 60. A stored rate of zero or less means
 * the primary screen's own rate is used.
 */
#include "platform/virtual_display.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace storyloom {

namespace {

// Beyond this a window cannot be composed on an image.
constexpr int kLargestSide = 16384;

QSize PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

int PrimaryScreenRefreshRate() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->refreshRate())) : 60;
}

} // namespace

VirtualDisplay::VirtualDisplay(DesktopQuery desktop, int refreshRate)
    : desktop_(desktop ? std::move(desktop) : DesktopQuery(PrimaryScreenSize)), refreshRate_(refreshRate) {}

QSize VirtualDisplay::ScreenSize() const { return mode_.value_or(DesktopSize()); }

QSize VirtualDisplay::DesktopSize() const { return desktop_(); }

int VirtualDisplay::StoredRefreshRate() const { return refreshRate_ > 0 ? refreshRate_ : PrimaryScreenRefreshRate(); }

DisplayDevice::ChangeResult VirtualDisplay::ChangeMode(QSize size, std::optional<int>) {
    // Sides must lie from 1 to 16384. For example, 0 by 600 or 20000 by 100 are refused.
    if (size.width() < 1 || size.height() < 1 || size.width() > kLargestSide || size.height() > kLargestSide)
        return BadMode;
    // Choosing the desktop's own size clears the mode, so later desktop resizes show through
    // ScreenSize again.
    if (size == DesktopSize())
        mode_.reset();
    else
        mode_ = size;
    return Changed;
}

} // namespace storyloom
