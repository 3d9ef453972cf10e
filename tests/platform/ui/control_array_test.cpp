/*
 * Tests ControlArray: loading elements copied from a template control, the run-time error numbers
 * for misuse, the order and deferred deletion of unloads, window handles of loaded picture boxes,
 * video windows found by handle, and that an unloaded timer stays silent. Most tests build a
 * Window, where the form, the picture box and every control made in the test are children of one
 * QObject. Destroying that owner at the end of the test frees them all. Elements are reached by
 * index through Load, Item, operator[] and Unload, and the template itself is index 0.
 */
#include "platform/runtime_error.h"
#include "platform/ui/control_array.h"
#include "platform/ui/control_host.h"
#include "platform/ui/control_video_windows.h"
#include "platform/ui/form_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/timer_control.h"
#include "platform/ui/window_handles.h"
#include "platform/ui/picture_box_control.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include "support/runtime_error_number.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// Records which controls leave the window, in order.
class RemovalRecorder : public ControlHost {
public:
    void ControlChanged() override {}
    void BeginDrag(VisualControl&) override {}
    void CancelDrag() override {}
    // Stores the element index rather than a pointer, so the record can still be read after the
    // control has been deleted.
    void ControlRemoved(const VisualControl& control) override { removed.push_back(control.Index()); }
    void PointerChanged() override {}
    std::vector<int> removed;
};

struct Window {
    QObject owner;
    FormControl* form = new FormControl("Game", &owner);
    PictureBoxControl* box = new PictureBoxControl("PictureBox", &owner);
    // The box is placed on the form, so controls put in the box sit under the form whose host the
    // unload test replaces with a recorder.
    Window() { box->SetContainer(form); }
};

TEST(ControlArray, LoadCopiesTheTemplateHiddenIntoItsContainer) {
    Window w;
    auto* area0 = new ImageControl("Area", &w.owner);
    area0->SetContainer(w.box);
    // Positions are in twips at 15 per pixel, so this becomes the pixel rectangle (2, 3, 10, 20)
    // checked below.
    area0->Move(30, 45, 150, 300);
    area0->SetStretch(true);
    area0->SetMousePointer(99);
    area0->SetTag("t");
    area0->SetVisible(false);
    int clicked = -1;
    // The handler is set on the template before the array exists, so the test shows what Load
    // copies from it.
    area0->events.click = [&](VisualControl& c) { clicked = c.Index(); };
    ControlArray<ImageControl> Area(area0);

    // Indices 1 and 2 are never loaded, so the array has a gap below element 3.
    ImageControl& a3 = Area.Load(3);
    EXPECT_EQ(a3.Index(), 3);
    EXPECT_EQ(a3.Name(), "Area");
    EXPECT_EQ(a3.Container(), w.box);
    EXPECT_FALSE(a3.Visible());
    EXPECT_TRUE(a3.Stretch());
    EXPECT_EQ(a3.MousePointer(), 99);
    EXPECT_EQ(a3.Tag(), "t");
    EXPECT_EQ(a3.RectPx(), QRect(2, 3, 10, 20));
    a3.events.click(a3);
    // A single handler serves both the template and element 3, and the index tells them apart.
    EXPECT_EQ(clicked, 3) << "handlers are shared with the template and see the element's index";
    EXPECT_EQ(w.box->Children().back(), &a3) << "a new element comes on top";
    // UBound is the highest loaded index, 3, while Count counts only the loaded controls, the
    // template and element 3, which makes 2.
    EXPECT_EQ(Area.UBound(), 3);
    EXPECT_EQ(Area.Count(), 2);
}

TEST(ControlArray, MisuseGivesTheRunTimeErrors) {
    Window w;
    ControlArray<ImageControl> Area(new ImageControl("Area", &w.owner));
    // Element 1 is loaded first, so the "load twice" case below hits an index that is already
    // taken.
    Area.Load(1);
    const struct {
        const char* what;
        std::function<void()> action;
        int number;
    } cases[] = {
        {"load twice", [&] { Area.Load(1); }, RuntimeError::ObjectAlreadyLoaded},
        {"missing element", [&] { Area.Item(2); }, RuntimeError::ElementDoesNotExist},
        {"unload missing", [&] { Area.Unload(5); }, RuntimeError::ElementDoesNotExist},
        {"unload template", [&] { Area.Unload(0); }, RuntimeError::CantUnloadDesignTimeControl},
        {"negative index", [&] { Area.Load(-1); }, RuntimeError::ElementDoesNotExist},
    };
    // ErrorNumberOf runs one action and returns the number of the run-time error it raised, so
    // each case is checked on its own.
    for (const auto& c : cases) EXPECT_EQ(test::ErrorNumberOf(c.action), c.number) << c.what;
}

TEST(ControlArray, UnloadsHighestFirstAndDeletesOnlyWhenEventsRun) {
    Window w;
    RemovalRecorder recorder;
    w.form->SetHost(&recorder);
    auto* area0 = new ImageControl("Area", &w.owner);
    area0->SetContainer(w.box);
    ControlArray<ImageControl> Area(area0);
    // Index 3 is left empty, so the expected order 4, 2, 1 shows the unload going from the top
    // down and skipping the gap.
    for (int i : {1, 2, 4}) Area.Load(i);
    // QPointer turns null when its object is destroyed, which lets the test see the moment of
    // deletion.
    QPointer<ImageControl> a2 = &Area[2];

    Area.UnloadAbove(0);
    EXPECT_EQ(recorder.removed, (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(Area.UBound(), 0);
    EXPECT_EQ(w.box->Children().size(), 1u) << "unloaded elements leave their container at once";
    ASSERT_TRUE(a2) << "a handler still running for the element may finish";
    EXPECT_TRUE(a2->IsDetached());
    // This processes the pending deleteLater requests, which is when the unloaded elements are
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(a2);
    // The recorder was declared after w and is destroyed first, so the form drops it here and does
    // not call into a dead host.
    w.form->SetHost(nullptr);
}

TEST(ControlArray, WindowHandlesAreUniqueAndLeadBackUntilTheControlIsGone) {
    Window w;
    ControlArray<PictureBoxControl> PicBox(new PictureBoxControl("PicBox", &w.owner));
    PictureBoxControl& p1 = PicBox.Load(1);
    PictureBoxControl& p2 = PicBox.Load(2);
    const int h1 = p1.hWnd(), h2 = p2.hWnd();
    EXPECT_NE(h1, 0);
    EXPECT_NE(h1, h2);
    // The template has a handle of its own, distinct from the handles of the loaded copies.
    EXPECT_NE(h1, PicBox[0].hWnd());
    EXPECT_EQ(WindowHandles::Find(h2), &p2);
    EXPECT_EQ(p2.Property("hWnd").toInt(), h2);
    PicBox.Unload(2);
    // The registry forgets a handle only once the control is really deleted, so this flush comes
    // before the lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowHandles::Find(h2), nullptr);
    EXPECT_EQ(WindowHandles::Find(h1), &p1);
}

TEST(ControlArray, VideosFindTheirPictureBoxByHandleAndPlayInItsOverlay) {
    Window w;
    ControlVideoWindows windows;
    // Installs this lookup for the VideoWindows calls below. It is removed at the end because
    // windows dies with the test.
    VideoWindows::Install(&windows);
    VideoWindow* target = VideoWindows::Find(w.box->hWnd());
    // The picture box itself is the VideoWindow that its handle leads to.
    ASSERT_EQ(target, static_cast<VideoWindow*>(w.box));
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.fill(Qt::yellow);
    target->ShowVideoFrame(frame, QRect(1, 1, 4, 4));
    EXPECT_TRUE(w.box->HasOverlay());
    target->HideVideo();
    EXPECT_FALSE(w.box->HasOverlay());
    EXPECT_EQ(VideoWindows::Find(w.form->hWnd()), nullptr) << "only picture boxes show videos";
    // A handle that no control holds finds nothing.
    EXPECT_EQ(VideoWindows::Find(12345), nullptr);
    VideoWindows::Install(nullptr);
}

TEST(ControlArray, UnloadedTimerNeverFiresAgain) {
    QObject owner;
    auto* timer0 = new TimerControl("TimedEvent", &owner);
    int fired = 0;
    timer0->onTimer = [&](TimerControl&) { ++fired; };
    ControlArray<TimerControl> TimedEvent(timer0);
    // Load hands back the new element, so its interval can be set at once, and the 1 ms interval
    // starts it.
    TimedEvent.Load(1).SetInterval(1);
    TimedEvent.Unload(1);
    // Events run for up to 50 ms, then the sleep passes the interval again, and the second pass
    // would deliver any tick still queued.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 0);
}

} // namespace
} // namespace storyloom
