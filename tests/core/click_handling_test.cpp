/*
 * Tests the click handling of the game window: twips become pixels for the saved click point, and
 * a hotspot click runs its action and resets the pointer. It also checks that the handlers reach
 * hotspots made after the canvas connection, and that background clicks stop videos and show or
 * hide the menus. Further tests check where the default cursor setting ends up and how a missing
 * cursor file is handled. Each case builds its own ActionFixture, so settings changed in one case
 * start fresh in the next.
 */
#include "core/action_fixture.h"

#include "core/click_handling.h"
#include "core/game_menus.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/screen_pointer.h"
#include "project/project_information.h"
#include "support/picture_files.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// At 15 twips a pixel, 480 gives 32 and 405 gives 27; halves go to the even pixel, so 7.5 (0.5)
// gives 0, 22.5 (1.5) gives 2, 37.5 (2.5) gives 2, 337.5 (22.5) gives 22 and 352.5 (23.5) gives
// 24.
TEST(ClickPosition, TwipsBecomePixelsWithHalvesToEven) {
    const struct {
        float twips;
        qint16 pixels;
    } cases[] = {{480, 32}, {405, 27}, {7.5f, 0}, {22.5f, 2}, {37.5f, 2}, {337.5f, 22}, {352.5f, 24}, {0, 0}, {14, 1}};
    for (const auto& c : cases) {
        // Both coordinates get the same twips, so one expected value checks X and Y together.
        SaveClickPos(c.twips, c.twips);
        EXPECT_EQ(LastClick().LastClickX, c.pixels) << c.twips;
        EXPECT_EQ(LastClick().LastClickY, c.pixels) << c.twips;
    }
}

TEST(ClickHandling, ClickOnAHotspotKeepsItsPointAndRunsTheAction) {
    ActionFixture f;
    f.g.project.Write("Config/Variables", {"Variables", "door"});
    f.game.variables.LoadVariables();
    // Two action records; the second one sets variable "door" to true.
    f.WriteClickActions({{}, {.changeVariable = 1, .variable = "door", .setTrue = true}});
    // Cleared so the values checked below can only come from this click.
    LastClick() = {};
    ImageControl& area = f.game.Area->Item(2);
    // The 330-twip offset plus 150 and 75 gives 480 and 405 twips, the first two conversion cases
    // above.
    area.Move(330, 330, 300, 300); // a click 150, 75 twips inside it is at 32, 27 pixels
    // Set to arrow first, so the check at the end shows the click put the default pointer back.
    f.game.form->SetMousePointer(kPointerArrow);
    QElapsedTimer clock;
    clock.start();
    area.events.mouseDown(area, {kLeftButton, 0, 150, 75});
    EXPECT_GE(clock.elapsed(), kAfterHotspotClickMs - 5) << "the handler lets events run a tenth of a second";
    EXPECT_EQ(LastClick().LastClickX, 32);
    EXPECT_EQ(LastClick().LastClickY, 27);
    EXPECT_EQ(f.game.variables.GetVariableValue("door"), 1);
    EXPECT_EQ(f.game.form->MousePointer(), kPointerDefault);
}

TEST(ClickHandling, HandlersAreConnectedToTheGamePicture) {
    ActionFixture f;
    f.g.project.Write("Config/Variables", {"Variables", "door"});
    f.game.variables.LoadVariables();
    f.WriteClickActions({{.changeVariable = 1, .variable = "door", .setTrue = true}});
    // The reopened frame's hotspot controls are new, yet the clicks below still reach them.
    f.game.OpenFrame("Start", false, 0, 0); // hotspots made after the connection
    Canvas& canvas = *f.game.canvas;
    // The test treats canvas point (5, 5) as on a hotspot and (5, 25) as background.
    canvas.PressAt({5, 5}, kRightButton, 0);
    canvas.ReleaseAt({5, 5}, kRightButton, 0);
    EXPECT_TRUE(f.core->MenusVisible()) << "a right click on a hotspot opens the menu bar";
    EXPECT_EQ(f.game.variables.GetVariableValue("door"), 0);
    canvas.PressAt({5, 25}, kLeftButton, 0);
    canvas.ReleaseAt({5, 25}, kLeftButton, 0);
    EXPECT_FALSE(f.core->MenusVisible()) << "a left click on the background closes it";
    canvas.PressAt({5, 5}, kLeftButton, 0);
    canvas.ReleaseAt({5, 5}, kLeftButton, 0);
    EXPECT_EQ(f.game.variables.GetVariableValue("door"), 1);
    // Empties the log so only the calls caused by the move are checked.
    f.Calls();
    canvas.MoveTo({20, 20}, 0, 0);
    EXPECT_EQ(f.Calls({"CloseInventoryStrip"}), QStringList({"CloseInventoryStrip"}));
}

TEST(ClickHandling, BackgroundClicksStopVideosAndToggleTheMenus) {
    // Each case: the button, play in a window or full screen, menu bar disabled, menus shown
    // beforehand, a menu pulled down, a video playing, and whether the menus should show
    // afterwards.
    const struct {
        const char* what;
        int button;
        bool runInWindow, disableMenuBar, shown, pulledDown, video;
        bool shownAfter;
    } cases[] = {
        {"left click hides", kLeftButton, false, false, true, false, false, false},
        {"right click shows", kRightButton, false, false, false, false, false, true},
        {"right click shows nothing with the menu bar disabled", kRightButton, false, true, false, false, false, false},
        {"right click hides", kRightButton, false, false, true, false, false, false},
        {"right click keeps a pulled-down menu", kRightButton, false, false, true, true, false, true},
        {"a video plays: no menus", kRightButton, false, false, false, false, true, false},
        {"played in a window a left click keeps them", kLeftButton, true, false, true, false, false, true},
    };
    for (const auto& c : cases) {
        ActionFixture f;
        // Set after building the fixture, whose constructor sets RunInWindow to false.
        ProjectInfo().RunInWindow = c.runInWindow;
        ProjectInfo().DisableMenuBar = c.disableMenuBar;
        if (c.shown) f.core->Menus().ShowMenus();
        if (c.pulledDown) f.core->Menus().mnuDebug_Click();
        if (c.video) f.services.movieStatus = "playing";
        // Cleared so the check shows the click set it; every case expects it set, whatever the
        // button.
        f.game.StopMovie = false;
        Background_MouseDown(f.game, {c.button, 0, 10, 10});
        EXPECT_TRUE(f.game.StopMovie) << c.what;
        EXPECT_EQ(f.core->MenusVisible(), c.shownAfter) << c.what;
    }
}

TEST(DefaultPointer, DefaultCursorGoesToTheTemplatesAndTheScreen) {
    // Each case: the cursor file setting, the pointer kind every template control should get, and
    // the screen pointer expected while a video plays.
    const struct {
        const char* what;
        QString cursorFile;
        int templateKind;
        int screenDuringVideo;
    } cases[] = {
        {"the system arrow", "DEFAULT", kPointerDefault, kPointerArrow},
        {"no cursor file", "", kPointerDefault, kPointerArrow},
        {"a cursor file", "hand.cur", kPointerCustom, kPointerCustom},
    };
    for (const auto& c : cases) {
        ActionFixture f;
        f.g.project.MakeFolder("Icons");
        // The cursor file exists in every case, so only DefaultCursorFile decides whether it is
        // used.
        WriteCursorFile(f.g.project.FilePath("Icons/hand.cur"), {32, 32}, {3, 4}, Qt::black);
        ProjectInfo().DefaultCursorFile = c.cursorFile;
        ResetDefaultPointer(f.game);
        for (VisualControl* control : std::initializer_list<VisualControl*>{
                 f.game.PictureBox, f.game.BackImage, &f.game.Area->Item(0), &f.game.Text->Item(0),
                 f.game.CutSceneArea, f.game.FrameMessageBox, f.game.LabelMessageBox}) {
            EXPECT_EQ(control->MousePointer(), c.templateKind) << c.what << " " << control->Name().toStdString();
            // A control carries an icon only when its pointer kind is not the default.
            EXPECT_EQ(control->MouseIcon().IsNull(), c.templateKind == kPointerDefault) << c.what;
        }
        EXPECT_EQ(ScreenPointer::Instance().MousePointer(), kPointerDefault) << c.what;
        SetScreenPointerArrow();
        EXPECT_EQ(ScreenPointer::Instance().MousePointer(), c.screenDuringVideo) << c.what;
        SetScreenPointerDefault();
        EXPECT_EQ(ScreenPointer::Instance().MousePointer(), kPointerDefault) << c.what;
        // None of the three settings may raise a dialog.
        EXPECT_EQ(f.g.Messages(), QStringList()) << c.what;
    }
}

TEST(DefaultPointer, MissingCursorFileLeavesThePointerAsItWas) {
    ActionFixture f;
    ProjectInfo().DefaultCursorFile = "gone.cur";
    f.game.BackImage->SetMousePointer(kPointerArrow);
    // With the file missing, the pointer set just before must survive.
    ApplyDefaultCursor(*f.game.BackImage);
    EXPECT_EQ(f.game.BackImage->MousePointer(), kPointerArrow);
    EXPECT_EQ(f.g.Messages().size(), 1) << "the missing-file warning, and no error report";
}

} // namespace
} // namespace storyloom::test
