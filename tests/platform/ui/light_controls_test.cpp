/*
 * Tests the drawn controls, lines and shapes, and the simple input controls, list box, check box
 * and text box. The tests render the picture box that holds them and read single pixels. Surface
 * gives a white box of 40 x 30 pixels, and Add takes its position in pixels and multiplies by 15
 * into the twips that Move expects. At renders the whole box again on each call, so it shows the
 * latest property changes.
 */
#include "platform/runtime_error.h"
#include "platform/ui/check_box_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/line_control.h"
#include "platform/ui/list_box_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/renderer.h"
#include "platform/ui/shape_control.h"
#include "platform/ui/text_box_control.h"
#include "support/runtime_error_number.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

using test::ErrorNumberOf;

// A white picture box of 40 x 30 pixels.
struct Surface {
    QObject owner;
    PictureBoxControl* box = new PictureBoxControl("PictureBox", &owner);
    Surface() {
        // Twips again, at 15 per pixel.
        box->Move(0, 0, 40 * 15, 30 * 15);
        box->SetBackColor(0xFFFFFF);
    }
    template <class T>
    T* Add(const char* name, double left, double top, double width, double height) {
        auto* control = new T(name, &owner);
        control->SetContainer(box);
        control->Move(left * 15, top * 15, width * 15, height * 15);
        return control;
    }
    // Rendering starts from the box, so child controls are drawn over its white background.
    QColor At(int x, int y) const { return RenderControl(*box).pixelColor(x, y); }
};

TEST(LightControls, ALineRunsFromItsFirstEndToItsSecondAndMovesWithItsBox) {
    Surface s;
    auto* line = s.Add<LineControl>("Line", 0, 0, 0, 0);
    line->SetProperty("BorderColor", 0xFF);
    // The ends are (30, 0) and (10, 20) in pixels, with X1 to the right of X2, so Left comes from
    // the smaller x: 10 px, and Width is 20 px.
    line->SetProperty("X1", 30 * 15);
    line->SetProperty("Y1", 0);
    line->SetProperty("X2", 10 * 15);
    line->SetProperty("Y2", 20 * 15);
    EXPECT_EQ(line->Left(), 10 * 15);
    EXPECT_EQ(line->Width(), 20 * 15);
    EXPECT_EQ(line->Property("X1").toDouble(), 30 * 15);
    EXPECT_EQ(line->Property("Y2").toDouble(), 20 * 15);
    // From top right to bottom left.
    EXPECT_EQ(s.At(20, 10), QColor(Qt::red));
    // At y = 2 the line passes x = 28, so (12, 2) is well off it.
    EXPECT_EQ(s.At(12, 2), QColor(Qt::white));
    // Moving Left from 10 to 0 px shifts both ends, so X1 goes from 30 to 20 px.
    line->SetLeft(0);
    EXPECT_EQ(line->Property("X1").toDouble(), 20 * 15);
    EXPECT_EQ(ErrorNumberOf([&] { line->SetProperty("BorderWidth", 0); }), RuntimeError::InvalidPropertyValue);
}

TEST(LightControls, ShapesFillAndOutlineTheirKind) {
    Surface s;
    auto* shape = s.Add<ShapeControl>("Shape", 0, 0, 40, 20);
    // FillStyle 0 fills the shape solid, and 1 below leaves it transparent.
    shape->SetProperty("FillStyle", 0);
    shape->SetProperty("FillColor", 0xFF0000); // blue
    EXPECT_EQ(s.At(2, 2), QColor(Qt::blue)) << "a rectangle fills its box";
    // The circle's diameter is the smaller side, 20 px, and it is centred in the 40 px box, so it
    // spans x 10 to 30. (5, 10) falls outside it, and (11, 1) lies in the corner of its square but
    // outside the round edge.
    shape->SetProperty("Shape", ShapeControl::kCircle);
    EXPECT_EQ(s.At(20, 10), QColor(Qt::blue));
    EXPECT_EQ(s.At(5, 10), QColor(Qt::white)) << "a circle is as wide as the box is high";
    EXPECT_EQ(s.At(11, 1), QColor(Qt::white));
    shape->SetProperty("FillStyle", 1);
    EXPECT_EQ(s.At(20, 10), QColor(Qt::white)) << "transparent inside";
    EXPECT_EQ(ErrorNumberOf([&] { shape->SetProperty("Shape", 6); }), RuntimeError::InvalidPropertyValue);
}

TEST(LightControls, LinesAndShapesLetClicksThroughToWhatLiesBelow) {
    Surface s;
    auto* image = s.Add<ImageControl>("Area", 0, 0, 40, 30);
    auto* shape = s.Add<ShapeControl>("Shape", 0, 0, 40, 30);
    auto* line = s.Add<LineControl>("Line", 0, 0, 40, 30);
    // Even when enabled, the shape does not take the hit, and neither does the line on top of it.
    // Only the image below does.
    shape->SetEnabled(true);
    EXPECT_EQ(ControlAt(*s.box, {10, 10}), image);
    EXPECT_FALSE(line->Enabled());
}

TEST(LightControls, AListBoxKeepsItsSelectionOnTheSameLine) {
    Surface s;
    auto* list = s.Add<ListBoxControl>("ListBox", 0, 0, 40, 30);
    list->AddItem("b");
    list->AddItem("c");
    // Index 1 selects "c".
    list->SetListIndex(1);
    // Inserting "a" at the start pushes "c" to index 2, and the selection moves with it.
    list->AddItem("a", 0);
    EXPECT_EQ(list->Text(), "c");
    // Removing "a" brings "c" back to index 1.
    list->RemoveItem(0);
    EXPECT_EQ(list->ListIndex(), 1);
    // Removing the selected line leaves nothing selected.
    list->RemoveItem(1);
    EXPECT_EQ(list->ListIndex(), -1);
    // Reading List at an index past the end gives an empty string, not an error.
    EXPECT_EQ(list->CallMethod("List", {5}).toString(), "");
    // Only one item is left, so index 3 is refused by RemoveItem, and index 1 is refused by
    // ListIndex.
    EXPECT_EQ(ErrorNumberOf([&] { list->RemoveItem(3); }), RuntimeError::InvalidProcedureCall);
    EXPECT_EQ(ErrorNumberOf([&] { list->SetListIndex(1); }), RuntimeError::InvalidPropertyValue);
    // A press on the first line selects it.
    list->events.mouseDown(*list, MouseEventArgs{1, 0, 30, 30});
    EXPECT_EQ(list->ListIndex(), 0);
}

TEST(LightControls, CheckBoxesToggleOnAClickAndTextBoxesShowTheirText) {
    Surface s;
    auto* check = s.Add<CheckBoxControl>("CheckBox", 0, 0, 40, 15);
    check->SetProperty("Caption", "Lamp");
    // Each click flips Value between 0 and 1.
    check->events.click(*check);
    EXPECT_EQ(check->Property("Value").toInt(), 1);
    check->events.click(*check);
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(ErrorNumberOf([&] { check->SetProperty("Value", 3); }), RuntimeError::InvalidPropertyValue);

    auto* text = s.Add<TextBoxControl>("TextBox", 0, 15, 40, 15);
    text->SetProperty("BackColor", 0xFF); // red
    text->SetProperty("Text", "Hi");
    EXPECT_EQ(text->Property("Text").toString(), "Hi");
    // (38, 28) is the far corner of the text box (rows 15 to 30), away from its text, so it shows
    // the background.
    EXPECT_EQ(s.At(38, 28), QColor(Qt::red));
}

} // namespace
} // namespace storyloom
