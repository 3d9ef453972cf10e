/*
 * Keeps the display in use as a process-wide pointer that falls back to a function-local
 * VirtualDisplay, and tells from it whether a game runs in a switched mode. CenterOnScreen ignores
 * that display and works from the primary screen's geometry.
 */
#include "platform/display_device.h"

#include "platform/virtual_display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace storyloom {

namespace {

DisplayDevice* installed = nullptr;

} // namespace

DisplayDevice& DisplayDevice::Current() {
    static VirtualDisplay usual;
    return installed ? *installed : usual;
}

void DisplayDevice::Install(DisplayDevice* display) { installed = display; }

std::optional<QSize> VirtualDisplaySize() {
    const DisplayDevice& display = DisplayDevice::Current();
    const QSize mode = display.ScreenSize();
    // When the mode and the desktop have equal sizes there is no switched mode, so nothing is
    // returned.
    if (mode == display.DesktopSize()) return std::nullopt;
    return mode;
}

void CenterOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->geometry().center());
    window.move(frame.topLeft());
}

} // namespace storyloom
