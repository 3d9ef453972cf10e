#include "platform/ui/pointer_cursor.h"

#include "platform/ui/container_control.h"

#include <QPixmap>
#include <array>

namespace storyloom {

QCursor PointerCursor(int kind, const Picture& icon) {
    static constexpr std::array<Qt::CursorShape, 16> kShapes{{
        Qt::ArrowCursor,      // 0 default
        Qt::ArrowCursor,      // 1 arrow
        Qt::CrossCursor,      // 2 cross
        Qt::IBeamCursor,      // 3 I-beam
        Qt::ArrowCursor,      // 4 icon
        Qt::SizeAllCursor,    // 5 size
        Qt::SizeBDiagCursor,  // 6 size NE SW
        Qt::SizeVerCursor,    // 7 size N S
        Qt::SizeFDiagCursor,  // 8 size NW SE
        Qt::SizeHorCursor,    // 9 size W E
        Qt::UpArrowCursor,    // 10 up arrow
        Qt::WaitCursor,       // 11 hourglass
        Qt::ForbiddenCursor,  // 12 no drop
        Qt::BusyCursor,       // 13 arrow and hourglass
        Qt::WhatsThisCursor,  // 14 arrow and question mark
        Qt::SizeAllCursor,    // 15 size all
    }};
    if (kind == 99) {
        if (icon.IsNull()) return QCursor(Qt::ArrowCursor);
        return QCursor(QPixmap::fromImage(icon.Image()), icon.HotSpot().x(), icon.HotSpot().y());
    }
    return QCursor(kind >= 0 && kind < int(kShapes.size()) ? kShapes[kind] : Qt::ArrowCursor);
}

QCursor EffectiveCursor(const VisualControl* control) {
    for (const VisualControl* c = control; c; c = c->Container()) {
        if (c->MousePointer() != 0) return PointerCursor(c->MousePointer(), c->MouseIcon());
        if (c->IsWindowed()) break;
    }
    return QCursor(Qt::ArrowCursor);
}

} // namespace storyloom
