/*
 * Tests rendering, hit testing and the Canvas widget on a small form laid out in twips at 15 per
 * pixel. RenderControl draws windowless controls such as images below windowed ones such as
 * frames. It clips children to their containers and draws overlays on top. ControlAt chooses the
 * topmost visible, enabled control under a pixel. Canvas scales the rendered form into the widget
 * and maps widget points back to game pixels. It routes press, release, move and drag to controls,
 * with mouse capture, clicks and drag states.
 */
#include "platform/ui/canvas.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/renderer.h"
#include "platform/ui/twips.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

Picture Solid(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return Picture(image);
}

// A window of 40 x 30 pixels: the game picture (blue) holding a red image
// at (5, 5) and a green frame at (10, 10), both 10 x 10.
struct Scene {
    // owner is declared first so it exists before the controls that take it as parent, and it
    // deletes them.
    QObject owner;
    FormControl* form = new FormControl("Game", &owner);
    PictureBoxControl* picture = new PictureBoxControl("PictureBox", &owner);
    ImageControl* image = new ImageControl("Area", &owner);
    FrameControl* frame = new FrameControl("AniGifBox", &owner);

    Scene() {
        // 40 x 30 pixels at 15 twips each.
        form->Move(0, 0, 40 * 15, 30 * 15);
        form->SetBackColor(kVbBlack);
        picture->SetContainer(form);
        picture->Move(0, 0, 40 * 15, 30 * 15);
        // Colours are BGR-ordered, so 0xFF0000 renders as blue and 0x00FFFF (below) as yellow.
        picture->SetBackColor(0xFF0000);
        image->SetContainer(picture);
        // A size of 0x0 leaves the image at its picture's own 10x10 size, as the red pixel at
        // (7,7) shows.
        image->Move(5 * 15, 5 * 15, 0, 0);
        image->SetPicture(Solid({10, 10}, Qt::red));
        frame->SetContainer(picture);
        frame->Move(10 * 15, 10 * 15, 10 * 15, 10 * 15);
        frame->SetBackColor(0x00FF00);
    }
};

TEST(Rendering, WindowlessControlsStayBelowWindowedOnes) {
    Scene s;
    // ZOrder(0) raises the image only among windowless controls, so the windowed frame still
    // covers it.
    s.image->ZOrder(0);
    const QImage shot = RenderControl(*s.form);
    ASSERT_EQ(shot.size(), QSize(40, 30));
    EXPECT_EQ(shot.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(7, 7), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(12, 12), qRgb(0, 255, 0)) << "the image was brought to the front of its own layer only";
    s.frame->SetVisible(false);
    EXPECT_EQ(RenderControl(*s.form).pixel(12, 12), qRgb(255, 0, 0));
}

TEST(Rendering, ChildrenAreClippedToTheirContainerAndFollowItsVisibility) {
    Scene s;
    auto* inner = new ImageControl("AniGif", &s.owner);
    inner->SetContainer(s.frame);
    // (5,5) is relative to the frame at (10,10), so the image starts at window pixel (15,15). Its
    // 20x20 picture would reach 34 but is cut at the frame's edge, 20.
    inner->Move(5 * 15, 5 * 15, 0, 0);
    inner->SetPicture(Solid({20, 20}, Qt::white));
    const QImage shot = RenderControl(*s.form);
    EXPECT_EQ(shot.pixel(17, 17), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(22, 22), qRgb(0, 0, 255)) << "drawn beyond the frame's edge";
    s.frame->SetVisible(false);
    EXPECT_EQ(RenderControl(*s.form).pixel(17, 17), qRgb(0, 0, 255));
}

TEST(Rendering, OverlayLiesAboveTheChildrenAndCanBeLeftOut) {
    Scene s;
    // The 4x4 overlay is stretched over the rectangle x 10..17, so (19,19) shows the frame again.
    s.picture->SetOverlay(Solid({4, 4}, Qt::yellow).Image(), QRect(10, 10, 8, 8));
    const QImage shot = RenderControl(*s.form);
    EXPECT_EQ(shot.pixel(12, 12), qRgb(255, 255, 0));
    EXPECT_EQ(shot.pixel(19, 19), qRgb(0, 255, 0));

    RenderOptions plain;
    plain.overlays = false;
    // Leaving out the frame also drops the frame's area, so (17,17) shows the picture box's blue.
    plain.leaveOut = [&](const VisualControl& c) { return &c == s.frame; };
    const QImage capture = RenderControl(*s.form, plain);
    EXPECT_EQ(capture.pixel(12, 12), qRgb(255, 0, 0));
    EXPECT_EQ(capture.pixel(17, 17), qRgb(0, 0, 255));
    s.picture->ClearOverlay();
    EXPECT_EQ(RenderControl(*s.form).pixel(12, 12), qRgb(0, 255, 0));
}

TEST(Rendering, OpaqueLabelsFillTheirBackTransparentOnesDoNot) {
    Scene s;
    auto* label = new LabelControl("Text", &s.owner);
    label->SetContainer(s.picture);
    label->Move(0, 20 * 15, 40 * 15, 10 * 15);
    label->SetBackColor(kVbWhite);
    label->SetForeColor(kVbBlack);
    EXPECT_EQ(RenderControl(*s.form).pixel(30, 28), qRgb(255, 255, 255));
    // With a transparent back only the glyph pixels are drawn. (35,28) misses the letter and keeps
    // the blue, and somewhere in the label band blue drops below 128 where black text was drawn.
    label->SetBackStyle(LabelControl::kTransparent);
    label->SetCaption("W");
    label->SetFont(ControlFont{"Arial", 14, true});
    const QImage shot = RenderControl(*s.form);
    EXPECT_EQ(shot.pixel(35, 28), qRgb(0, 0, 255));
    bool textDrawn = false;
    for (int x = 0; x < 40; ++x)
        for (int y = 20; y < 30; ++y) textDrawn = textDrawn || qBlue(shot.pixel(x, y)) < 128;
    EXPECT_TRUE(textDrawn);
}

TEST(HitTesting, TopmostVisibleControlTakesTheMouse) {
    Scene s;
    const struct {
        QPoint point;
        VisualControl* expected;
    } cases[] = {{{1, 1}, s.picture}, {{7, 7}, s.image}, {{12, 12}, s.frame}, {{39, 29}, s.picture}, {{45, 5}, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(ControlAt(*s.form, c.point), c.expected) << c.point.x() << "," << c.point.y();

    s.image->SetEnabled(false);
    // Hiding the frame while re-enabling the image makes the image the hit at (12,12).
    EXPECT_EQ(ControlAt(*s.form, {7, 7}), s.picture) << "a disabled image lets the mouse through";
    s.frame->SetVisible(false);
    s.image->SetEnabled(true);
    EXPECT_EQ(ControlAt(*s.form, {12, 12}), s.image);
}

struct CanvasScene : Scene {
    // Canvas is constructed after the base Scene, so form already exists.
    Canvas canvas{*form};
    CanvasScene() { canvas.resize(40, 30); }
};

TEST(Canvas, ScalesByTheLargestFactorThatFitsCentredOnBlack) {
    CanvasScene s;
    const struct {
        QSize widget;
        QRect target;
    } cases[] = {{{40, 30}, {0, 0, 40, 30}}, {{100, 60}, {10, 0, 80, 60}}, {{100, 100}, {0, 12, 100, 75}}};
    for (const auto& c : cases) {
        s.canvas.resize(c.widget);
        EXPECT_EQ(s.canvas.TargetRect(), c.target) << c.widget.width() << "x" << c.widget.height();
    }

    s.canvas.resize(100, 60); // factor 2: hard pixel edges
    QImage shot = s.canvas.grab().toImage();
    EXPECT_EQ(shot.pixel(5, 30), qRgb(0, 0, 0)) << "bars beside the picture are black";
    // The red image starts at game x 5, which is widget x 10 + 2*5 = 20: pixel 19 is blue and 20
    // is red, with no mixing at a whole factor.
    EXPECT_EQ(shot.pixel(10 + 2 * 5 - 1, 20), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(10 + 2 * 5, 20), qRgb(255, 0, 0)) << "no blending at a whole factor";

    s.canvas.resize(100, 75); // factor 2.5: smooth
    shot = s.canvas.grab().toImage();
    bool blended = false;
    // Game x 5 maps to widget 12.5 at factor 2.5, so some column in 10..15 holds both red and
    // blue.
    for (int x = 10; x < 16; ++x) {
        const QRgb p = shot.pixel(x, 20);
        blended = blended || (qRed(p) > 10 && qBlue(p) > 10);
    }
    EXPECT_TRUE(blended);
}

TEST(Canvas, AVirtualScreenIsWhatGetsEnlargedWithThePictureInItsMiddle) {
    CanvasScene s;
    s.canvas.resize(200, 150);
    // The 40 x 30 picture on a screen of 50 x 50, enlarged to 200 x 150 by 3.
    s.canvas.SetVirtualScreen(QSize(50, 50));
    // min(200/50, 150/50) = 3, and the 120x90 picture is centred at ((200-120)/2, (150-90)/2) =
    // (40,30).
    EXPECT_DOUBLE_EQ(s.canvas.ScaleFactor(), 3);
    EXPECT_EQ(s.canvas.TargetRect(), QRect(40, 30, 120, 90));
    // The offsets 37/3 and 47/3 give 12.33 and 15.67, which map to (12,15), so the mapping floors
    // instead of rounding.
    EXPECT_EQ(s.canvas.WidgetToGame(QPointF(40 + 3 * 12 + 1, 30 + 3 * 15 + 2)), QPoint(12, 15));
    const QImage shot = s.canvas.grab().toImage();
    EXPECT_EQ(shot.pixel(39, 75), qRgb(0, 0, 0)) << "the rest of the screen is black";
    EXPECT_EQ(shot.pixel(40, 75), qRgb(0, 0, 255));
    // A screen smaller than the picture shows its middle, as a real one would.
    s.canvas.SetVirtualScreen(QSize(20, 15));
    EXPECT_DOUBLE_EQ(s.canvas.ScaleFactor(), 10);
    // min(200/20, 150/15) = 10 makes the picture 400x300, centred at (200-400)/2 = -100 and
    // (150-300)/2 = -75.
    EXPECT_EQ(s.canvas.TargetRect(), QRect(-100, -75, 400, 300));
    // Without one (or an empty one) the picture alone is enlarged again.
    for (const std::optional<QSize>& none : {std::optional<QSize>(), std::optional<QSize>(QSize())}) {
        s.canvas.SetVirtualScreen(none);
        EXPECT_EQ(s.canvas.TargetRect(), QRect(0, 0, 200, 150));
    }
}

TEST(Canvas, MousePositionsMapBackThroughTheScale) {
    CanvasScene s;
    s.canvas.resize(100, 60);
    EXPECT_EQ(s.canvas.WidgetToGame(QPointF(35, 31)), QPoint(12, 15));
    // (5-10)/2 = -2.5 becomes -3, so negative positions floor too instead of truncating toward
    // zero.
    EXPECT_EQ(s.canvas.WidgetToGame(QPointF(5, 31)), QPoint(-3, 15));
}

TEST(Canvas, PressGoesToTheControlUnderThePointerInTwipsOfThatControl) {
    CanvasScene s;
    MouseEventArgs got;
    VisualControl* who = nullptr;
    auto record = [&](VisualControl& c, const MouseEventArgs& a) {
        who = &c;
        got = a;
    };
    s.image->events.mouseDown = record;
    s.form->events.mouseDown = record;
    // The image is at (5,5), so (7,8) is local pixel (2,3), reported as 30,45 twips. The form also
    // has a handler, but only the image should fire.
    s.canvas.PressAt({7, 8}, kRightButton, kShiftMask);
    EXPECT_EQ(who, s.image);
    EXPECT_EQ(got.button, kRightButton);
    EXPECT_EQ(got.shift, kShiftMask);
    EXPECT_EQ(got.x, 2 * 15);
    EXPECT_EQ(got.y, 3 * 15);
    s.canvas.ReleaseAt({7, 8}, kRightButton, 0);
    s.canvas.PressAt({45, 5}, kLeftButton, 0);
    // Before this press the previous press was released, so no capture is held.
    EXPECT_EQ(who, s.form) << "outside every control the window itself gets the press";
}

TEST(Canvas, CaptureAndClick) {
    CanvasScene s;
    int ups = 0, clicks = 0;
    s.image->events.mouseUp = [&](VisualControl&, const MouseEventArgs&) { ++ups; };
    s.image->events.click = [&](VisualControl&) { ++clicks; };
    s.canvas.PressAt({7, 7}, kLeftButton, 0);
    // The release lands over the picture box, but the capturing image still gets mouseUp.
    s.canvas.ReleaseAt({30, 25}, kLeftButton, 0);
    EXPECT_EQ(ups, 1) << "the pressed control keeps the mouse until release";
    EXPECT_EQ(clicks, 0) << "released elsewhere is no click";
    s.canvas.PressAt({7, 7}, kLeftButton, 0);
    s.canvas.ReleaseAt({8, 8}, kLeftButton, 0);
    EXPECT_EQ(clicks, 1);
    s.canvas.PressAt({7, 7}, kRightButton, 0);
    s.canvas.ReleaseAt({8, 8}, kRightButton, 0);
    EXPECT_EQ(clicks, 1) << "only the left button clicks";
}

TEST(Canvas, AControlUnloadedByItsOwnHandlerGetsNoFurtherEvents) {
    CanvasScene s;
    auto* area0 = new ImageControl("Area", &s.owner);
    area0->SetContainer(s.picture);
    ControlArray<ImageControl> Area(area0);
    int ups = 0;
    // The handler unloads every element above 0, which includes the element that was pressed.
    area0->events.mouseDown = [&](VisualControl&, const MouseEventArgs&) { Area.UnloadAbove(0); };
    area0->events.mouseUp = [&](VisualControl&, const MouseEventArgs&) { ++ups; };
    ImageControl& a1 = Area.Load(1);
    a1.Move(0, 0, 30 * 15, 30 * 15);
    a1.SetVisible(true);
    // (2,2) lies on element 1, the 30x30 copy of area0, so the press runs the unloading handler.
    s.canvas.PressAt({2, 2}, kLeftButton, 0);
    s.canvas.ReleaseAt({2, 2}, kLeftButton, 0);
    s.canvas.MoveTo({3, 3}, 0, 0);
    // Neither the release nor the later move reaches the unloaded element's mouseUp.
    EXPECT_EQ(ups, 0);
    // Flushes pending deferred deletions while the scene and array still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Canvas, DraggedControlIsDroppedOnTheControlUnderThePointer) {
    CanvasScene s;
    // Pressing the image starts a drag at once, before any movement.
    s.image->events.mouseDown = [](VisualControl& c, const MouseEventArgs&) { c.Drag(1); };
    VisualControl *target = nullptr, *source = nullptr;
    double x = -1, y = -1;
    std::vector<int> overStates;
    s.frame->events.dragDrop = [&](VisualControl& t, VisualControl& src, double dx, double dy) {
        target = &t;
        source = &src;
        x = dx;
        y = dy;
    };
    s.frame->events.dragOver = [&](VisualControl&, VisualControl&, double, double, int state) { overStates.push_back(state); };
    s.canvas.PressAt({6, 6}, kLeftButton, 0);
    EXPECT_TRUE(s.canvas.IsDragging());
    s.canvas.MoveTo({12, 12}, kLeftButton, 0);
    s.canvas.MoveTo({13, 12}, kLeftButton, 0);
    s.canvas.MoveTo({30, 25}, kLeftButton, 0);
    s.canvas.MoveTo({14, 13}, kLeftButton, 0);
    // The drop lands at (14,13), which is (4,3) pixels into the frame at (10,10), hence 60,45
    // twips.
    s.canvas.ReleaseAt({14, 13}, kLeftButton, 0);
    EXPECT_FALSE(s.canvas.IsDragging());
    EXPECT_EQ(target, s.frame);
    EXPECT_EQ(source, s.image);
    EXPECT_EQ(x, 4 * 15);
    EXPECT_EQ(y, 3 * 15);
    // Entering at (12,12), staying at (13,12), leaving at (30,25) and re-entering at (14,13) give
    // four states; the drop itself adds none.
    EXPECT_EQ(overStates, (std::vector<int>{kDragEnter, kDragOver, kDragLeave, kDragEnter}));
}

TEST(Canvas, RepaintsWhenAPropertyChanges) {
    CanvasScene s;
    EXPECT_EQ(s.canvas.grab().toImage().pixel(7, 7), qRgb(255, 0, 0));
    s.image->SetVisible(false);
    // Each grab reflects the change just made, with no explicit update call in between.
    EXPECT_EQ(s.canvas.grab().toImage().pixel(7, 7), qRgb(0, 0, 255));
    s.picture->SetBackColor(0x00FFFF);
    EXPECT_EQ(s.canvas.grab().toImage().pixel(7, 7), qRgb(255, 255, 0));
}

} // namespace
} // namespace storyloom
