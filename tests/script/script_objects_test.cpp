/*
 * Checks that scripts load and unload elements of the window's control arrays with
 * Action.CreateObject and DeleteObject, and then use the new elements. ObjectsFixture builds a
 * game window whose scripts may reach the window. It can load extra procedures first, and it adds
 * a Door variable that scripts set to show they ran on past a reported failure. Element searches
 * the window's descendants for an attached control with a given name and index. Report and
 * ScriptErrorBox build the two kinds of expected message box: a failure the script reports and
 * goes on from, and an error that stops it.
 */
#include "core/game_fixture.h"
#include "platform/ui/image_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/renderer.h"
#include "platform/ui/timer_control.h"
#include "platform/ui/visual_control.h"
#include "project/interface_texts.h"
#include "script/script_host.h"
#include "script/script_objects.h"
#include "script/script_timers.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// A game window whose scripts may reach the window and its arrays.
struct ObjectsFixture : GameFixture {
    explicit ObjectsFixture(const QStringList& procedures = {}) : host(ScriptHost::Of(*game)) {
        if (!procedures.isEmpty()) {
            // The procedure file gets three leading lines ahead of the given procedures.
            project.WriteLines("Config/Procedures", QStringList{"h1", "h2", "h3"} + procedures);
            host.LoadProcedures();
        }
        // Without this mode, scripts could not name WindowObject or the control arrays.
        host.ControlsReferencesMode = ScriptHost::kReferencesAllowed;
        game->variables.Variables.Add("Door", 0);
    }
    // Runs a script and gives back the boxes it showed.
    QStringList Run(const QString& code) {
        host.ExecuteVBScript(code, true);
        return Messages();
    }
    // The loaded element `index` of the window's array `name`, or nullptr.
    Control* Element(const QString& name, int index) const {
        // findChildren searches all descendants, not only direct children; detached controls are
        // skipped, so an unloaded element reads as nullptr.
        for (QObject* child : game->findChildren<QObject*>())
            if (auto* c = dynamic_cast<Control*>(child))
                if (!c->IsDetached() && c->Name() == name && c->Index() == index) return c;
        return nullptr;
    }
    ScriptHost& host;
};

// A reported failure joins texts 30 and 31 with a blank line and appends the own text directly; a
// script error (below) joins them with a space and adds the engine's fixed preamble.
QString Report(const QString& ownText) { return UiTexts(30) + "\r\n\r\n" + UiTexts(31) + ownText; }

QString ScriptErrorBox(const QString& description) {
    return UiTexts(30) + " " + UiTexts(31) +
           "\r\n\r\nError executing script. The Scripting Engine returned the following error message:\r\n\r\n" +
           description;
}

TEST(ScriptObjects, EveryScriptArrayLoadsAndUnloadsElementsWithTheReportedFailures) {
    // Each array name gets a fresh window, so loads from one name cannot affect the next.
    for (const char* name : {"PicBox", "ListBox", "CheckBox", "TextBox", "ImgBox", "Line", "Shape", "TimerObject"}) {
        SCOPED_TRACE(name);
        ObjectsFixture g;
        const QString n = QString::fromLatin1(name);
        // Both the WindowObject-qualified form and the bare array name load an element.
        EXPECT_EQ(g.Run("Action.CreateObject WindowObject." + n + "(1)\r\nAction.CreateObject " + n + "(3)"), QStringList());
        ASSERT_NE(g.Element(n, 1), nullptr);
        ASSERT_NE(g.Element(n, 3), nullptr);
        // Elements that are not VisualControl, such as the timer, skip the visibility and
        // container checks.
        if (auto* visual = dynamic_cast<VisualControl*>(g.Element(n, 1))) {
            EXPECT_FALSE(visual->Visible()) << "a loaded element starts hidden";
            EXPECT_EQ(visual->Container(), g.game->PictureBox);
        }
        // The duplicate load is only reported, so the next line still runs and sets Door to 1.
        EXPECT_EQ(g.Run("Action.CreateObject " + n + "(1)\r\nDoor.Value = 1"),
                  QStringList{Report(" Error creating the object. Object already loaded")});
        EXPECT_EQ(g.game->variables.GetVariableValue("Door"), 1) << "the script goes on";
        EXPECT_EQ(g.Run("DeleteObject " + n + "(1)"), QStringList());
        EXPECT_EQ(g.Element(n, 1), nullptr);
        EXPECT_NE(g.Element(n, 3), nullptr);
        // The second delete of element 1 finds nothing, and element 0 belongs to the design and
        // refuses to unload.
        EXPECT_EQ(g.Run("DeleteObject " + n + "(1)\r\nDeleteObject " + n + "(0)"),
                  QStringList({Report(" Error deleting the object. Control array element doesn't exist"),
                               Report(" Error deleting the object. Can't unload controls created at design time")}));
        // An element that is not loaded fails any other use as before.
        EXPECT_EQ(g.Run("x = " + n + "(7).Tag"), QStringList{ScriptErrorBox("Control array element doesn't exist")});
    }
}

// (Scripts write Action.CreateObject: the bare name is the language's own
// CreateObject.)
TEST(ScriptObjects, ArraysTheFrameEngineKeepsCannotBeChangedByScripts) {
    ObjectsFixture g;
    // Loads hotspot 1 through the frame engine's own array so there is an element to try deleting.
    g.game->Area->Load(1);
    EXPECT_EQ(g.Run("DeleteObject Hotspot(1)"),
              QStringList{Report(" Error deleting the object. Object doesn't support this property or method")});
    EXPECT_TRUE(g.game->Area->Exists(1));
    // Hotspot creation raises a script error rather than a report, and the element stays unloaded.
    EXPECT_EQ(g.Run("Action.CreateObject Hotspot(2)"), QStringList{ScriptErrorBox("Control array element doesn't exist")});
    // Only one box appears because the first type mismatch stops the script before the second
    // line.
    EXPECT_EQ(g.Run("Action.CreateObject WindowObject\r\nAction.CreateObject 5"), QStringList{ScriptErrorBox("Type mismatch")});
    // A reference held in a variable to an already loaded element is still reported as already
    // loaded.
    EXPECT_EQ(g.Run("Set p = PicBox(0)\r\nAction.CreateObject p"),
              QStringList{Report(" Error creating the object. Object already loaded")});
}

TEST(ScriptObjects, AScriptBuildsVisibleControlsOnTheGamePicture) {
    ObjectsFixture g;
    // ListIndex 1 selects the second item, so Text is "two" and ListCount is 2, giving "two2".
    // &HFF& is pure red in VB's colour order.
    EXPECT_EQ(g.Run("Action.CreateObject Shape(1)\r\n"
                    "With Shape(1) : .Move 150, 150, 300, 300 : .FillStyle = 0 : .FillColor = &HFF& : .Visible = True "
                    ": End With\r\n"
                    "Action.CreateObject ListBox(1)\r\nListBox(1).AddItem \"one\"\r\nListBox(1).AddItem \"two\"\r\n"
                    "ListBox(1).ListIndex = 1\r\nMsgBox ListBox(1).Text & ListBox(1).ListCount"),
              QStringList{"two2"});
    // The canvas draws the game picture with the red square on it.
    EXPECT_EQ(RenderControl(*g.game->PictureBox).pixelColor(15, 15), QColor(Qt::red));
}

TEST(ScriptObjects, ALoadedObjectTimerCallsItsOwnProcedure) {
    // A procedure named TimerObject1 belongs to element 1 of the timer array.
    ObjectsFixture g({"Sub TimerObject1", "  Door.Value = Door.Value + 1", "End Sub"});
    g.Run("Action.CreateObject TimerObject(1)");
    // The tick is delivered directly instead of waiting for the timer to fire.
    ScriptTimers::Of(*g.game).TimerObject_Timer(1);
    EXPECT_EQ(g.game->variables.GetVariableValue("Door"), 1);
    EXPECT_EQ(g.Messages(), QStringList());
}

} // namespace
} // namespace storyloom::test
