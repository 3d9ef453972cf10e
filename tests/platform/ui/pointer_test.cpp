/*
 * Tests how the shown cursor is chosen. A windowless image with the default kind takes its
 * container's pointer, a custom kind uses the MouseIcon picture and its hot spot, and a windowed
 * control with kind 0 shows the arrow. The screen pointer sets the application's override cursor
 * and removes it again at zero.
 */
#include "platform/ui/form_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/pointer_cursor.h"
#include "platform/ui/screen_pointer.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(Pointer, WindowlessControlsWithTheDefaultKindShowTheirContainersPointer) {
    QObject owner;
    FormControl form("Game", &owner);
    PictureBoxControl box("PictureBox", &owner);
    ImageControl area("Area", &owner);
    box.SetContainer(&form);
    area.SetContainer(&box);
    QImage hand(16, 16, QImage::Format_ARGB32);
    hand.fill(Qt::red);
    box.SetMouseIcon(Picture(hand, QPoint(4, 2)));
    box.SetMousePointer(kPointerCustom);

    // The image has kept the default kind, so it shows the box's custom pointer with the picture's
    // hot spot (4, 2).
    QCursor shown = EffectiveCursor(&area);
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.hotSpot(), QPoint(4, 2));
    // A kind set on the image itself wins over its container's pointer.
    area.SetMousePointer(kPointerHourglass);
    EXPECT_EQ(EffectiveCursor(&area).shape(), Qt::WaitCursor);
    box.SetMousePointer(0);
    EXPECT_EQ(EffectiveCursor(&box).shape(), Qt::ArrowCursor) << "a windowed control with kind 0 shows the arrow";
    EXPECT_EQ(PointerCursor(kPointerCustom, Picture()).shape(), Qt::ArrowCursor) << "custom without a picture";
}

TEST(Pointer, ScreenPointerOverridesEverythingUntilSetBackToZero) {
    auto& screen = ScreenPointer::Instance();
    screen.SetMousePointer(kPointerArrow);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    QImage cross(8, 8, QImage::Format_ARGB32);
    cross.fill(Qt::blue);
    screen.SetMouseIcon(Picture(cross, QPoint(1, 1)));
    // Going from arrow to custom replaces the override rather than adding a second one.
    screen.SetMousePointer(kPointerCustom);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    // Back at zero, no override cursor is left.
    screen.SetMousePointer(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no override left stacked";
    EXPECT_FALSE(screen.MouseIcon().IsNull()) << "the picture stays for the next custom pointer";
}

} // namespace
} // namespace storyloom
