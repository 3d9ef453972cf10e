/*
 * Tests reaching controls by name the way scripts do, through SetProperty, Property and
 * CallMethod, along with the error numbers those calls raise. It also covers label auto size, line
 * breaks and word wrap, font family fallback, image stretching and the persistent drawing surface
 * of a picture box. The property cases form a table of control, name, value written and value
 * expected back, and the read-back value shows the conversion the control applies. For example,
 * the number 12.5 written to Caption comes back as the text "12.5", and the text "300" written to
 * LEFT comes back as the number 300.0. Geometry is given in twips, and RectPx divides it by 15.
 */
#include "platform/runtime_error.h"
#include "platform/ui/form_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"

#include <QFontInfo>
#include <QPainter>
#include "support/runtime_error_number.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// The table mixes letter cases ("caption", "LEFT") to show that lookup ignores case. It also shows
// -1 and 0 read as booleans, and a fractional Interval coming back as the whole number 2500.
TEST(ControlProperties, ScriptsReachEveryKindByNameInAnyLetterCase) {
    QObject owner;
    LabelControl label("Text", &owner);
    ImageControl image("Area", &owner);
    PictureBoxControl box("PictureBox", &owner);
    FrameControl frame("FrameMessageBox", &owner);
    TimerControl timer("Timer1", &owner);
    const struct {
        Control* control;
        const char* name;
        QVariant value;
        QVariant readBack;
    } cases[] = {
        {&label, "Caption", "Hello", "Hello"},
        {&label, "caption", 12.5, "12.5"},
        {&label, "LEFT", "300", 300.0},
        {&label, "Visible", "False", false},
        {&label, "ForeColor", 0xFF, 0xFF},
        {&label, "FontName", "Arial", "Arial"},
        {&label, "FontSize", 12, 12.0},
        {&label, "FontBold", true, true},
        {&label, "Alignment", 2, 2},
        {&label, "MousePointer", 11, 11},
        {&label, "Tag", 7, "7"},
        {&label, "ToolTipText", "hint", "hint"},
        {&label, "Enabled", 0, false},
        {&image, "Stretch", -1, true},
        {&image, "Width", 1500, 1500.0},
        {&box, "BackColor", int(0x8000000F), int(0x8000000F)},
        {&box, "ScaleMode", 3, 3},
        {&frame, "Caption", "band", "band"},
        {&timer, "Interval", 2500.4, 2500},
        {&timer, "Enabled", false, false},
    };
    // One control can appear in several rows, so a later row sees the state left by the earlier
    // ones.
    for (const auto& c : cases) {
        c.control->SetProperty(c.name, c.value);
        // The message names the control and the property, so a failing row can be found in the
        // table.
        EXPECT_EQ(c.control->Property(c.name), c.readBack) << c.control->Name().toStdString() << "." << c.name;
    }
    // Name reads back the name the control was built with.
    EXPECT_EQ(label.Property("Name").toString(), "Text");
}

TEST(ControlProperties, BadNamesAndValuesGiveTheRunTimeErrors) {
    QObject owner;
    LabelControl label("Text", &owner);
    ImageControl image("Area", &owner);
    PictureBoxControl box("PictureBox", &owner);
    TimerControl timer("Timer1", &owner);
    // MousePointer 50 is out of range, but 70000 gives Overflow instead, so the size of the number
    // is checked before the list of kinds.
    const struct {
        const char* what;
        std::function<void()> action;
        int number;
    } cases[] = {
        {"unknown property", [&] { label.SetProperty("Colour", 1); }, RuntimeError::ObjectDoesntSupportProperty},
        {"unknown read", [&] { label.Property("Picture"); }, RuntimeError::ObjectDoesntSupportProperty},
        {"window handle of a windowless control", [&] { image.Property("hWnd"); }, RuntimeError::ObjectDoesntSupportProperty},
        {"timer has no geometry", [&] { timer.Property("Left"); }, RuntimeError::ObjectDoesntSupportProperty},
        {"read-only", [&] { box.SetProperty("hWnd", 5); }, RuntimeError::PropertyIsReadOnly},
        {"read-only size", [&] { box.SetProperty("ScaleWidth", 5); }, RuntimeError::PropertyIsReadOnly},
        {"text for a number", [&] { label.SetProperty("Left", "abc"); }, RuntimeError::TypeMismatch},
        {"negative width", [&] { label.SetProperty("Width", -1); }, RuntimeError::InvalidPropertyValue},
        {"pointer kind", [&] { label.SetProperty("MousePointer", 50); }, RuntimeError::InvalidPropertyValue},
        {"pointer kind overflow", [&] { label.SetProperty("MousePointer", 70000); }, RuntimeError::Overflow},
        {"timer interval", [&] { timer.SetProperty("Interval", 70000); }, RuntimeError::InvalidPropertyValue},
        {"negative interval", [&] { timer.SetProperty("Interval", -1); }, RuntimeError::InvalidPropertyValue},
        {"text as picture", [&] { image.SetProperty("Picture", "a.bmp"); }, RuntimeError::TypeMismatch},
        {"method as property", [&] { label.SetProperty("Move", 1); }, RuntimeError::ObjectDoesntSupportProperty},
        {"method arguments", [&] { label.CallMethod("Move"); }, RuntimeError::WrongNumberOfArguments},
    };
    // Some cases write to the same property, so the checks after the loop show that no refused
    // write left a value behind.
    for (const auto& c : cases) EXPECT_EQ(test::ErrorNumberOf(c.action), c.number) << c.what;
    // Both interval writes (70000 and -1) are refused, so the timer keeps its starting interval of
    // 0.
    EXPECT_EQ(timer.Interval(), 0) << "a refused value changes nothing";
    // The refused "abc" write leaves Left at its starting value of 0.
    EXPECT_EQ(label.Left(), 0);
}

TEST(ControlProperties, MethodsMoveAndReorder) {
    QObject owner;
    FormControl form("Game", &owner);
    LabelControl a("A", &owner), b("B", &owner);
    a.SetContainer(&form);
    b.SetContainer(&form);
    // With only two arguments, Move sets left and top and leaves the size as it was.
    a.CallMethod("Move", {150, 300});
    EXPECT_EQ(a.Left(), 150);
    EXPECT_EQ(a.Top(), 300);
    // With no argument, ZOrder moves the label to the end of the children list, which is the top,
    // as the control array test shows for new elements.
    a.CallMethod("ZOrder");
    EXPECT_EQ(form.Children().back(), &a);
    // ZOrder 1 sends the label to the front of the list, which is the bottom of the stacking
    // order.
    a.CallMethod("ZOrder", {1});
    EXPECT_EQ(form.Children().front(), &a);
}

// With zero width, all three edges start at 3000, so the edge that stays put is the one the
// alignment keeps. For a grown width of 1200, a right-aligned label ends with Left 1800 and a
// centred one with Left 2400.
TEST(LabelControl, AutoSizeGrowsFromTheEdgeItsAlignmentKeeps) {
    QObject owner;
    const struct {
        int alignment;
        const char* kept;
    } cases[] = {{LabelControl::kAlignLeft, "left"}, {LabelControl::kAlignRight, "right"}, {LabelControl::kAlignCenter, "middle"}};
    for (const auto& c : cases) {
        LabelControl label("LabelMessageBox", &owner);
        label.SetAlignment(c.alignment);
        label.SetAutoSize(true);
        // Width and height are 0 here, and auto size sets them when the caption arrives.
        label.Move(3000, 0, 0, 0);
        label.SetCaption("A fairly long message");
        const double w = label.Width();
        ASSERT_GT(w, 0);
        const double expectedLeft = c.alignment == LabelControl::kAlignLeft    ? 3000
                                    : c.alignment == LabelControl::kAlignRight ? 3000 - w
                                                                               : 3000 - w / 2;
        EXPECT_DOUBLE_EQ(label.Left(), expectedLeft) << c.kept;
    }
}

TEST(LabelControl, EveryLineBreakStartsALineAndTheHeightFollows) {
    QObject owner;
    LabelControl label("Text", &owner);
    label.SetAutoSize(true);
    label.SetCaption("one");
    const double oneLine = label.Height();
    // A CR LF pair, a lone CR and a lone LF each start one new line, so the pair does not add an
    // empty line and the result is four lines, not five.
    label.SetCaption("one\r\ntwo\rthree\nfour");
    EXPECT_EQ(label.Lines(), QStringList({"one", "two", "three", "four"}));
    // Each line adds the height of the one-line caption, so four lines give four times that
    // height.
    EXPECT_DOUBLE_EQ(label.Height(), 4 * oneLine);
}

TEST(LabelControl, WordWrapKeepsTheWidthAndGrowsDown) {
    QObject owner;
    LabelControl label("Text", &owner);
    // The width of 900 twips is set before wrapping is turned on, and auto size then keeps it.
    label.Move(0, 0, 900, 0);
    label.SetWordWrap(true);
    label.SetAutoSize(true);
    label.SetCaption("many short words that cannot fit on one line");
    EXPECT_EQ(label.Width(), 900);
    // Only the line count grows, since the words cannot fit into 60 pixels.
    EXPECT_GT(label.Lines().size(), 2);
}

TEST(ControlFont, MissingWindowsFamiliesFallBackToMetricCompatibleOnes) {
    const struct {
        const char* asked;
        const char* shown;
    } cases[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        ControlFont requested;
        requested.name = c.asked;
        requested.size = 12;
        const QFont font = requested.ToQFont();
        // QFontInfo reports the family that was really matched, so this depends on the Liberation
        // fonts being installed.
        EXPECT_EQ(QFontInfo(font).family(), c.shown) << c.asked;
        // At 96 pixels per inch, 12 points times 96 / 72 gives 16 pixels.
        EXPECT_EQ(font.pixelSize(), 16) << "12 points at 96 pixels per inch";
    }
}

TEST(ImageControl, TakesThePictureSizeUnlessStretched) {
    QObject owner;
    ImageControl image("Area", &owner);
    // In pixels this is (22, 22) with a size of 100 x 40, because 330, 1500 and 600 twips are
    // divided by 15.
    image.Move(330, 330, 1500, 600);
    QImage pixels(20, 10, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    image.SetStretch(true);
    image.SetPicture(Picture(pixels));
    // A stretched image keeps the size it was moved to.
    EXPECT_EQ(image.RectPx(), QRect(22, 22, 100, 40));
    image.SetStretch(false);
    // Turning stretch off takes the picture's own 20 x 10 size and keeps the top-left corner.
    EXPECT_EQ(image.RectPx(), QRect(22, 22, 20, 10));
}

TEST(PictureBoxControl, DrawingsStayUntilClearedBackToColourAndPicture) {
    QObject owner;
    PictureBoxControl box("PictureBox", &owner);
    // 10 * 15 twips gives a surface of 10 x 10 pixels.
    box.Move(0, 0, 10 * 15, 10 * 15);
    box.SetBackColor(0x0000FF); // red, as 0x00BBGGRR
    QImage corner(4, 4, QImage::Format_RGB32);
    corner.fill(Qt::green);
    // The 4 x 4 picture covers the top-left corner, so (1, 1) is green and (8, 8) shows the
    // background.
    box.SetPicture(Picture(corner));
    EXPECT_EQ(box.Image().pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(box.Image().pixel(8, 8), qRgb(255, 0, 0));

    // Draw paints onto the kept image, so later reads of Image() show the blue square.
    box.Draw([](QPainter& p) { p.fillRect(QRect(5, 5, 5, 5), Qt::blue); });
    EXPECT_EQ(box.Image().pixel(8, 8), qRgb(0, 0, 255));
    // The surface grows to 20 pixels wide. The drawing stays, and the new strip, such as (15, 5),
    // gets the background colour.
    box.Move(0, 0, 20 * 15, 10 * 15);
    EXPECT_EQ(box.Image().pixel(8, 8), qRgb(0, 0, 255)) << "growing keeps the drawings";
    EXPECT_EQ(box.Image().pixel(15, 5), qRgb(255, 0, 0));

    // Cls puts back the background colour and the picture and drops the drawings.
    box.Cls();
    EXPECT_EQ(box.Image().pixel(8, 8), qRgb(255, 0, 0));
    box.Draw([](QPainter& p) { p.fillRect(QRect(5, 5, 5, 5), Qt::blue); });
    // 0 is black. Setting it also wipes the blue square that was drawn after Cls.
    box.SetBackColor(0);
    EXPECT_EQ(box.Image().pixel(8, 8), qRgb(0, 0, 0)) << "a new background colour clears the drawings";
}

} // namespace
} // namespace storyloom
