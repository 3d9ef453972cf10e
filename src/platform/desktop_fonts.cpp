#include "platform/desktop_fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace storyloom {

double DesktopFontScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1.0;
    // Qt folds a font DPI above 96 into the device pixel ratio.
    return screen->logicalDotsPerInch() * screen->devicePixelRatio() / 96.0;
}

} // namespace storyloom
