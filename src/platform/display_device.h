#pragma once

#include <QSize>
#include <optional>

class QWidget;

namespace storyloom {

// The display as the games know it: a screen with one mode at a time that a
// game may switch to its own resolution and back.
class DisplayDevice {
public:
    // What a mode change answers, in the numbers the games' platform used:
    // changed, changed after a restart, or refused.
    enum ChangeResult { Changed = 0, RestartNeeded = 1, BadMode = -2 };

    virtual ~DisplayDevice() = default;
    // The current mode in pixels.
    virtual QSize ScreenSize() const = 0;
    // The desktop the player really sits on, in pixels.
    virtual QSize DesktopSize() const = 0;
    // The refresh rate the desktop keeps as its own, in hertz.
    virtual int StoredRefreshRate() const = 0;
    // Switches to `size`; a refresh rate asks for that rate too.
    virtual ChangeResult ChangeMode(QSize size, std::optional<int> refreshRate) = 0;

    // The display in use: the virtual display over the primary screen unless
    // another was installed.
    static DisplayDevice& Current();
    // Installs another display (not owned); nullptr restores the usual one.
    static void Install(DisplayDevice* display);
};

// The size of the mode a game switched to while it differs from the desktop,
// nothing otherwise. A full-screen game window lays itself out at this size
// and shows it scaled up to the desktop, aspect kept, centred on black.
std::optional<QSize> VirtualDisplaySize();

// Puts a top-level window in the middle of the desktop. A switched mode is
// shown centred on the desktop, so this is also the middle of that mode.
void CenterOnScreen(QWidget& window);

} // namespace storyloom
