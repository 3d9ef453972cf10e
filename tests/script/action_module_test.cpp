/*
 * Tests the VBScript Action module as scripts reach it through ScriptHost. Its fields are script
 * properties that persist between runs, its methods are also bare global names, and wrong calls
 * raise a script error rather than stopping the game. It covers parameters stored between games,
 * INI files in the game folder, the frame's message label, StopEverything, inventory removal by
 * name through a fake ActionServices, and pictures loaded from the Areas folder. A final test
 * shows frame and hotspot scripts running through the host once InstallScriptServices joins the
 * window's services.
 */
#include "core/game_fixture.h"
#include "core/game_flags.h"
#include "core/hotspot_actions.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"
#include "project/interface_texts.h"
#include "script/script_host.h"
#include "script/script_services.h"
#include "script/vbscript_action_module.h"

#include <gtest/gtest.h>

#include <QImage>

namespace storyloom::test {
namespace {

struct ActionFixture : GameFixture {
    // Every Run in one test goes through this host and so through the same Action object.
    ActionFixture() : host(ScriptHost::Of(*game)) {}
    // Runs a script and gives back what it showed with MsgBox.
    QStringList Run(const QString& script) {
        // ExecuteVBScript returns true when the script failed. The boxes shown are then printed to
        // explain the failure.
        EXPECT_FALSE(host.ExecuteVBScript(script, true)) << Messages().join("|").toStdString();
        return Messages();
    }
    VBScriptActionModule& action() const { return host.VBScriptAction(); }
    ScriptHost& host;
};

TEST(ScriptAction, FieldsAreScriptPropertiesAndResetModuleKeepsTheHotspot) {
    ActionFixture g;
    g.Run("Action.sFrameToLoad = \"Hall\"\r\nAction.bStopGame = True\r\nAction.iHotspotNumber = 4\r\n"
          "Action.dTransitionDuration = 1.5\r\nAction.iTransitionNumber = 7");
    EXPECT_EQ(g.action().sFrameToLoad, "Hall");
    EXPECT_TRUE(g.action().bStopGame);
    EXPECT_EQ(g.action().dTransitionDuration, 1.5);
    EXPECT_EQ(g.action().iTransitionNumber, 7);
    // The object outlives the run: the next script still sees the requests.
    EXPECT_EQ(g.Run("MsgBox sFrameToLoad & GetHotspotNumber"), QStringList({"Hall4"}));
    // ResetModule clears the frame, stop flag and duration and sets the transition number back to
    // 1, but leaves iHotspotNumber at 4.
    g.Run("ResetModule");
    EXPECT_EQ(g.action().sFrameToLoad, "");
    EXPECT_FALSE(g.action().bStopGame);
    EXPECT_EQ(g.action().dTransitionDuration, 0);
    EXPECT_EQ(g.action().iTransitionNumber, 1);
    EXPECT_EQ(g.action().iHotspotNumber, 4);
}

TEST(ScriptAction, RequestsAndQueries) {
    ActionFixture g;
    g.game->CurrentFrameName = "Cellar";
    g.game->MergedHotspotIndex = 3;
    g.game->MergedTextIndex = 2;
    // "Cellar32" joins the frame name with the hotspot index 3 and the text index 2. GetPath
    // equals the application path plus "/", and the hotspot number has VBScript type Integer.
    EXPECT_EQ(g.Run("MsgBox GetCurrentFrameName & GetMergedHotspotIndex & GetMergedTextIndex\r\n"
                    "MsgBox GetStoryloomVersion\r\nMsgBox GetPath = AppObject.Path & \"/\"\r\n"
                    "MsgBox TypeName(GetHotspotNumber)"),
              QStringList({"Cellar32", "Version 3.3.1", "True", "Integer"}));
    // Quit only sets bStopGame; no other effect is checked here.
    g.Run("Quit");
    EXPECT_TRUE(g.action().bStopGame);
}

TEST(ScriptAction, WrongUseIsAScriptErrorThatKeepsTheGameGoing) {
    ActionFixture g;
    // The cases are a missing argument, a duration that is not a number, an unknown member and an
    // extra argument. Each gives exactly one error box and sets no frame request.
    for (const char* script : {"Action.GoToFrame \"Hall\"", "Action.GoToFrame \"Hall\", \"slow\", 1",
                               "Action.NoSuchMethod", "Action.Quit 1"}) {
        EXPECT_TRUE(g.host.ExecuteVBScript(script, true)) << script;
        EXPECT_EQ(g.Messages().size(), 1) << script;
        EXPECT_EQ(g.action().sFrameToLoad, "") << script;
    }
}

TEST(ScriptAction, ParametersSurviveTheGameAndFallBackToTheDefault) {
    ActionFixture g;
    // Nothing is saved yet, so the default 0 comes back. After saving 40 + 2, the stored 42 wins
    // over the default 12.
    EXPECT_EQ(g.Run("MsgBox LoadParameter(\"Score\", 0)"), QStringList({"0"}));
    g.Run("SaveParameter \"Score\", 40 + 2");
    EXPECT_EQ(g.Run("MsgBox LoadParameter(\"Score\", 12)"), QStringList({"42"}));
    // Script parameters cannot reach the player's own keys.
    g.Run("SaveParameter \"DisplayMode\", \"x\"");
    // The underscore name reads back the default "none", so saving "DisplayMode" did not write
    // there.
    EXPECT_EQ(g.Run("MsgBox LoadParameter(\"_DisplayMode\", \"none\")"), QStringList({"none"}));
    // A value with no text form is reported by the method and nothing is stored.
    const QString report = UiTexts(30) + "\r\n\r\n" + UiTexts(31);
    EXPECT_EQ(g.Run("SaveParameter \"Score\", Null\r\nMsgBox \"[\" & LoadParameter(\"Lives\", Null) & \"]\"\r\n"
                    "MsgBox LoadParameter(\"Score\", 0)"),
              QStringList({report + " Unable to save the parameter named \"Score\". Invalid use of Null",
                           report + " Unable to load the parameter named \"Lives\". Invalid use of Null", "[]",
                           "42"}));
}

TEST(ScriptAction, IniFilesAreTakenFromTheGameFolder) {
    ActionFixture g;
    // A file that does not exist reads as empty text.
    EXPECT_EQ(g.Run("MsgBox \"[\" & ReadINI(\"save.ini\", \"Progress\", \"Room\") & \"]\""), QStringList({"[]"}));
    g.Run("WriteINI \"save.ini\", \"Progress\", \"Room\", 7");
    EXPECT_TRUE(g.project.Exists("save.ini"));
    EXPECT_EQ(g.Run("MsgBox ReadINI(\"save.ini\", \"Progress\", \"Room\")"), QStringList({"7"}));
    // A blank name reads nothing and writes nothing.
    EXPECT_EQ(g.Run("WriteINI \"other.ini\", \"\", \"Room\", 7\r\nMsgBox \"[\" & ReadINI(\"save.ini\", \"\", \"Room\") & \"]\""),
              QStringList({"[]"}));
    EXPECT_FALSE(g.project.Exists("other.ini"));
}

TEST(ScriptAction, MessageShowsInTheFrame) {
    ActionFixture g;
    g.Run("Action.Message \"Locked\"");
    // Message makes the frame's message label visible with the text, and MessageObject exposes the
    // same label to scripts.
    EXPECT_TRUE(g.game->LabelMessageBox->Visible());
    EXPECT_EQ(g.game->LabelMessageBox->Caption(), "Locked");
    EXPECT_EQ(g.Run("MsgBox MessageObject.Caption"), QStringList({"Locked"}));
}

TEST(ScriptAction, StopEverythingStopsTheGameAtOnce) {
    ActionFixture g;
    g.game->variables.Variables.Add("Door", 0);
    g.game->Timer1->SetEnabled(true);
    // StopEverything is not a script error, so the run reports success.
    EXPECT_FALSE(g.host.ExecuteVBScript("StopEverything\r\nDoor.Value = 1", true));
    EXPECT_TRUE(GameFlags().GameStopped);
    EXPECT_FALSE(g.game->PictureBox->Visible());
    EXPECT_FALSE(g.game->Timer1->Enabled());
    EXPECT_TRUE(g.services.menusVisible);
    // Only keeps the recorded calls with the listed names, so this checks that all three were made
    // and in this order.
    EXPECT_EQ(g.services.Only({"PauseTimedEvents", "StopMovie", "StopAllPlayers"}),
              QStringList({"PauseTimedEvents", "StopMovie", "StopAllPlayers"}));
    // The rest of the running script still ran; no later script does.
    EXPECT_EQ(g.game->variables.GetVariableValue("Door"), 1);
    // The later run also reports success but does nothing, because GameStopped is set.
    EXPECT_FALSE(g.host.ExecuteVBScript("Door.Value = 2", true));
    EXPECT_EQ(g.game->variables.GetVariableValue("Door"), 1);
}

// Held items by name; removing one moves the later ones up, as the
// inventory strip does.
class FakeInventory : public ActionServices {
public:
    // ObjectsCount follows the list from the start, and Install makes this the current
    // ActionServices. Slots are counted from 1.
    explicit FakeInventory(Game& game, QStringList items) : game_(game), items_(std::move(items)) {
        game_.ObjectsCount = static_cast<qint16>(items_.size());
        Install(this);
    }
    void AddPickedObject(const QString& name, bool fromScript) override {
        // Records each request so the test can check the name and the fromScript flag, which the
        // test expects as 1 for True.
        added << QString("%1 %2").arg(name).arg(fromScript);
    }
    void RemovePickedObject(qint16 slot) override {
        // removeAt shifts later items up by one, and ObjectsCount is updated to match.
        items_.removeAt(slot - 1);
        game_.ObjectsCount = static_cast<qint16>(items_.size());
    }
    // value returns empty text for a slot past the end.
    QString ItemTag(qint16 slot) const override { return items_.value(slot - 1); }
    const QStringList& items() const { return items_; }
    QStringList added;

private:
    Game& game_;
    QStringList items_;
};

TEST(ScriptAction, InventoryItemsByName) {
    struct Case {
        QString script;
        QStringList after;
    };
    // With False only one match goes (here the later "KEY"), with True every match does. Asking
    // for "Key" matches nothing because the held names are lower-cased before comparing.
    const Case cases[] = {
        // The held name is lower-cased, the one asked for is not.
        {"RemoveItem \"key\", False", {"Key", "Lamp"}},
        {"RemoveItem \"key\", True", {"Lamp"}},
        {"RemoveItem \"Key\", True", {"Key", "Lamp", "KEY"}},
        {"RemoveItem \"rope\", True", {"Key", "Lamp", "KEY"}},
        {"RemoveAllItems", {}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh game and a three-item inventory.
        ActionFixture g;
        FakeInventory inventory(*g.game, {"Key", "Lamp", "KEY"});
        g.Run(c.script);
        EXPECT_EQ(inventory.items(), c.after) << c.script.toStdString();
        // ObjectsCount must track the list after every removal.
        EXPECT_EQ(g.game->ObjectsCount, c.after.size());
    }
    ActionFixture g;
    FakeInventory inventory(*g.game, {});
    // AddItem hands the name and its True flag straight to AddPickedObject.
    g.Run("AddItem \"Rope\", True");
    EXPECT_EQ(inventory.added, QStringList({"Rope 1"}));
}

TEST(ScriptAction, PicturesComeFromTheHotspotsFolder) {
    ActionFixture g;
    g.WriteFrame("Start", FrameDescription{});
    // One hotspot in the frame gives Hotspot(1) a target for the pictures.
    g.project.Write("FramesData/Start.fm2", HotspotItems({{}}));
    // The file has a number extension but BMP content, and it still loads (width 8, height 6).
    g.project.WritePicture("Areas/door.004", QSize(8, 6), Qt::blue, "bmp");
    g.project.WriteBytes("Areas/broken.bmp", "not a picture");
    g.game->OpenFrame("Start", false, 0, 0);
    // Discards the boxes shown while opening the frame, so shown holds only the script's.
    g.Messages();
    // A missing file gets the project's missing-file warning and nothing more.
    const QStringList shown =
        g.Run("LoadAPicture Hotspot(1), \"door.004\"\r\nMsgBox Hotspot(1).Picture.Width\r\n"
              "MsgBox TypeName(LoadGraphicFile(\"missing.bmp\"))\r\n"
              "LoadAPicture Hotspot(1), \"missing.bmp\"\r\nMsgBox LoadGraphicFile(\"door.004\").Height");
    // The five boxes are the width, the missing-file warning, "Empty" from LoadGraphicFile, the
    // warning again from LoadAPicture, and the height.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0], "8");
    EXPECT_TRUE(shown[1].contains("Areas/missing.bmp"));
    EXPECT_EQ(shown[2], "Empty");
    EXPECT_TRUE(shown[3].contains("Areas/missing.bmp"));
    EXPECT_EQ(shown[4], "6");
    EXPECT_EQ(g.game->Area->Item(1).Property("Picture").value<Picture>().Width(), 8);
    // An empty name clears the hotspot's picture.
    g.Run("LoadAPicture Hotspot(1), \"\"");
    EXPECT_TRUE(g.game->Area->Item(1).Property("Picture").value<Picture>().IsNull());
    // A file that is no picture is reported by the method; the script goes on.
    const QString broken = g.project.FilePath("Areas/broken.bmp");
    // Both methods report the path and "Invalid picture" in their own wording. LoadGraphicFile
    // then returns Empty and the script goes on.
    EXPECT_EQ(g.Run("LoadAPicture Hotspot(1), \"broken.bmp\"\r\nMsgBox TypeName(LoadGraphicFile(\"broken.bmp\"))"),
              QStringList({UiTexts(30) + "\r\n\r\n" + UiTexts(31) + " Error loading the following picture:'\r\n" +
                               broken + "'.\r\n\r\nInvalid picture",
                           UiTexts(30) + "\r\n\r\n" + UiTexts(31) +
                               " Error loading the following graphic file:'\r\n" + broken +
                               "'.\r\n\r\nInvalid picture",
                           "Empty"}));
}

TEST(ScriptServicesWiring, FrameAndHotspotScriptsRunThroughTheHost) {
    GameFixture g;
    // The procedures file is written with three leading lines before the code.
    g.project.WriteLines("Config/Procedures", {"h1", "h2", "h3", "Sub Mark(n)", "  Door.Value = n", "End Sub"});
    FrameDescription frame;
    frame.scriptEnabled = true;
    frame.script = "Mark 5";
    g.WriteFrame("Start", frame);
    // The script services join the window's chain of services, which the
    // fixture's recorder would otherwise end before them.
    g.game->SetServices(nullptr);
    InstallScriptServices(*g.game);
    g.game->ResetAll(); // reads the procedures
    g.game->variables.Variables.Add("Door", 0);
    g.game->OpenFrame("Start", false, 0, 0);
    // Opening Start runs its frame script "Mark 5" with no box shown.
    EXPECT_EQ(g.Messages(), QStringList());
    EXPECT_EQ(g.game->variables.GetVariableValue("Door"), 5);

    ActionServices& actions = ActionServices::Current();
    // The action script is run for hotspot 3, so GetHotspotNumber gives 3 and Door becomes 3. The
    // GoToFrame requests are then read back through ActionRequests.
    actions.ExecuteActionScript("Mark GetHotspotNumber\r\nGoToFrame \"Hall\", 2, 4", 3);
    EXPECT_EQ(g.game->variables.GetVariableValue("Door"), 3);
    const ActionServices::ScriptRequests requests = actions.ActionRequests();
    EXPECT_EQ(requests.sFrameToLoad, "Hall");
    EXPECT_EQ(requests.dTransitionDuration, 2);
    EXPECT_EQ(requests.iTransitionNumber, 4);
    EXPECT_FALSE(requests.bStopGame);
    delete g.game;
    g.game = nullptr;
    // The window's services go with it.
    EXPECT_EQ(actions.ActionRequests().sFrameToLoad, "");
}

} // namespace
} // namespace storyloom::test
