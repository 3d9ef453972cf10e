/*
 * Keeps the single screen-wide pointer and mirrors it onto Qt's application override cursor,
 * tracking whether it has pushed one.
 */
#include "platform/ui/screen_pointer.h"

#include "platform/runtime_error.h"
#include "platform/ui/pointer_cursor.h"

#include <QGuiApplication>

namespace storyloom {

ScreenPointer& ScreenPointer::Instance() {
    static ScreenPointer pointer;
    return pointer;
}

void ScreenPointer::SetMousePointer(int kind) {
    if ((kind < 0 || kind > 15) && kind != 99) throw RuntimeError(RuntimeError::InvalidPropertyValue);
    kind_ = kind;
    Apply();
}

void ScreenPointer::SetMouseIcon(const Picture& icon) {
    icon_ = icon;
    // The picture only affects kind 99; for other kinds it is just stored for later.
    if (kind_ == 99) Apply();
}

void ScreenPointer::Apply() {
    if (kind_ == 0) {
        // overriding_ records whether this object pushed an override, so kind 0 pops only its own,
        // and later kinds change that override in place instead of stacking another.
        if (overriding_) QGuiApplication::restoreOverrideCursor();
        overriding_ = false;
        return;
    }
    const QCursor cursor = PointerCursor(kind_, icon_);
    if (overriding_)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    overriding_ = true;
}

} // namespace storyloom
