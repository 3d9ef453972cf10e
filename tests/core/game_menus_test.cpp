/*
 * Tests the game menus built by an ActionFixture's core. It covers their captions, which items
 * ShowMenus shows under the project settings, the pulled-down flag, the frame list, check marks
 * kept in the settings store, and choosing items by name from autoplay. Items are looked up by
 * design names such as "mnuExit" or indexed ones such as "mnuFrameName(1)", and captions and
 * visibility are read back from their QActions. Each case builds its own fixture, then changes
 * ProjectInfo, GameFlags or the settings store before calling the method under test.
 */
#include "core/action_fixture.h"

#include "autoplay/autoplay_commands.h"
#include "core/game_flags.h"
#include "core/game_menus.h"
#include "effects/rippling_water.h"
#include "effects/transitions_module.h"
#include "platform/settings_store.h"
#include "platform/ui/canvas.h"
#include "project/interface_texts.h"
#include "project/project_information.h"

#include <QAction>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// Both helpers look up an item by design name and dereference it at once, so the name must exist
// in the menus.
QString Caption(ActionFixture& f, const char* name) { return f.core->Menus().Item(name)->text(); }
bool Shown(ActionFixture& f, const char* name) { return f.core->Menus().Item(name)->isVisible(); }

// Each item starts with its design caption, trailing spaces included. Items with an interface
// entry (not -1) take that entry's text when ApplyCaptions runs, and an empty entry keeps the
// design caption.
TEST(GameMenus, CaptionsAreTheDesignTextsUnlessTheProjectGivesItsOwn) {
    const struct {
        const char* name;
        QString design;
        int entry;
    } cases[] = {
        {"mnuExit", "Уйти", 12},
        {"mnuOptions", "Опции  ", 49},
        {"mnuDisableTransitions", "Выкл. переходы     ", 50},
        {"mnuDisableEffects", "Выкл. эффекты            ", 51},
        {"mnuLoadGame", "Загрузить...", 2},
        {"mnuSaveGame", "Сохранить...", 8},
        {"mnuDebug", "Debug", -1},
        {"mnuGoToFrame", "Go to another frame", -1},
        {"mnuCancel", "Cancel", -1},
        {"mnuFrameName(0)", "FrameName", -1},
        {"mnuExecuteVBScript", "Execute VBS code...", -1},
        {"mnuEditProcedures", "Edit VBS Procedures...", -1},
        {"mnuViewVariables", "View variables status...", -1},
    };
    ActionFixture f;
    for (const auto& c : cases) EXPECT_EQ(Caption(f, c.name), c.design) << c.name;
    // "mnuNone" is a separator rather than a captioned item.
    EXPECT_TRUE(f.core->Menus().Item("mnuNone")->isSeparator());

    // Entries changed after the fixture is built show only after ApplyCaptions.
    SetUiText(12, "Quit");
    SetUiText(49, "Options");
    SetUiText(2, "");
    f.core->Menus().ApplyCaptions();
    EXPECT_EQ(Caption(f, "mnuExit"), "Quit");
    EXPECT_EQ(Caption(f, "mnuOptions"), "Options");
    EXPECT_EQ(Caption(f, "mnuLoadGame"), "Загрузить...") << "an empty entry keeps the design caption";
}

// Each case sets the five project options, reveals Debug, then calls ShowMenus. Debug ends up
// hidden, a disabled save or load hides its item, and Options is hidden only when both of its
// switches are hidden. A disabled menu bar leaves MenusVisible false.
TEST(GameMenus, ShowMenusFollowsTheProjectSettings) {
    const struct {
        const char* what;
        bool disableMenuBar, disableSave, disableLoad, hideTransitions, hideEffects;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"everything", false, false, false, false, false,
         {"mnuExit", "mnuSaveGame", "mnuLoadGame", "mnuOptions", "mnuDisableTransitions", "mnuDisableEffects"},
         {"mnuDebug"}},
        {"no saving", false, true, false, false, false, {"mnuExit", "mnuLoadGame"}, {"mnuSaveGame"}},
        {"no loading", false, false, true, false, false, {"mnuSaveGame"}, {"mnuLoadGame"}},
        {"both options hidden", false, false, false, true, true, {"mnuExit"}, {"mnuOptions"}},
        {"effects option hidden", false, false, false, false, true, {"mnuOptions", "mnuDisableTransitions"},
         {"mnuDisableEffects"}},
        {"transitions option hidden", false, false, false, true, false, {"mnuOptions", "mnuDisableEffects"},
         {"mnuDisableTransitions"}},
        {"menu bar disabled", true, false, false, false, false, {}, {"mnuExit", "mnuOptions", "mnuSaveGame"}},
    };
    for (const auto& c : cases) {
        ActionFixture f;
        ProjectInformation& info = ProjectInfo();
        info.DisableMenuBar = c.disableMenuBar;
        info.DisableSaveGame = c.disableSave;
        info.DisableLoadGame = c.disableLoad;
        info.HideTransitionsOption = c.hideTransitions;
        info.HideEffectsOption = c.hideEffects;
        // The Debug menu is revealed first, so "everything" checks that ShowMenus hides mnuDebug
        // again.
        f.core->ShowDebugMenu();
        f.core->Menus().ShowMenus();
        for (const char* name : c.shown) EXPECT_TRUE(Shown(f, name)) << c.what << " " << name;
        for (const char* name : c.hidden) EXPECT_FALSE(Shown(f, name)) << c.what << " " << name;
        EXPECT_EQ(f.core->MenusVisible(), !c.disableMenuBar) << c.what;
    }
}

// While the bar is hidden the canvas starts at the window's top edge. ShowMenus and HideMenus
// toggle the bar widget itself.
TEST(GameMenus, HiddenBarTakesNoRoomFromTheGamePicture) {
    ActionFixture f;
    f.game.ShowGame();
    EXPECT_FALSE(f.game.menuBar()->isVisible());
    EXPECT_EQ(f.game.canvas->geometry().top(), 0);
    f.core->ShowMenus();
    EXPECT_TRUE(f.game.menuBar()->isVisible());
    f.core->HideMenus();
    EXPECT_FALSE(f.game.menuBar()->isVisible());
    f.game.hide();
}

// HideMenus hides the bar only full screen in a running game; in a window or after GameStopped the
// menus stay. The pulled-down flag is cleared in every case.
TEST(GameMenus, HideMenusKeepsThemInAWindowAndInAStoppedGame) {
    const struct {
        const char* what;
        bool runInWindow, stopped, hidden;
    } cases[] = {{"full screen", false, false, true}, {"in a window", true, false, false},
                 {"after the game was stopped", false, true, false}};
    for (const auto& c : cases) {
        ActionFixture f;
        f.core->ShowMenus();
        f.core->Menus().mnuOptions_Click();
        ProjectInfo().RunInWindow = c.runInWindow;
        GameFlags().GameStopped = c.stopped;
        f.core->HideMenus();
        EXPECT_EQ(f.core->MenusVisible(), !c.hidden) << c.what;
        EXPECT_FALSE(f.core->Menus().MenuPulledDown()) << c.what << ": cleared whatever happened";
        // GameStopped is global, so it is reset before the next case builds its fixture.
        GameFlags().GameStopped = false;
    }
}

// mnuOptions_Click marks a menu as pulled down only full screen, and a later ShowMenus clears the
// mark.
TEST(GameMenus, PullingDownSetsTheFlagOnlyFullScreen) {
    for (const bool inWindow : {false, true}) {
        ActionFixture f;
        ProjectInfo().RunInWindow = inWindow;
        f.core->ShowMenus();
        f.core->Menus().mnuOptions_Click();
        EXPECT_EQ(f.core->Menus().MenuPulledDown(), !inWindow);
        f.core->ShowMenus();
        EXPECT_FALSE(f.core->Menus().MenuPulledDown());
    }
}

// Typing Game::kDebugKeys leaves only the Debug menu shown. Esc then shows the ordinary menus, and
// showing them hides Debug.
TEST(GameMenus, KeySequenceRevealsDebugAndEscHidesItAgain) {
    ActionFixture f;
    for (int key : Game::kDebugKeys) f.game.Form_KeyDown(key, 0);
    EXPECT_TRUE(Shown(f, "mnuDebug"));
    EXPECT_FALSE(Shown(f, "mnuExit"));
    f.game.Form_KeyDown(27, 0);
    EXPECT_TRUE(Shown(f, "mnuExit"));
    EXPECT_FALSE(Shown(f, "mnuDebug")) << "showing the menus hides the Debug menu";
}

// The rebuilt list is numbered from 1, next to the design item "mnuFrameName(0)". Captions drop
// the ".fme" extension, and files with other extensions are left out. A rebuild removes the old
// items, so deleting hall.fme leaves no fourth item.
TEST(GameMenus, FrameListComesFromTheFrameFiles) {
    ActionFixture f;
    f.g.WriteFrame("hall", {});
    f.g.WriteFrame("attic", {});
    f.g.project.WriteBytes("Frames/a.fm", "").WriteBytes("Frames/notes.txt", "");
    f.core->RebuildFrameList();
    // Other, Start and the two new ones, alphabetically; names of 4
    // characters or fewer (".fme" alone) are skipped.
    QStringList captions;
    for (int k = 1; k <= 5; ++k)
        if (QAction* item = f.core->Menus().Item(QString("mnuFrameName(%1)").arg(k))) captions << item->text();
    EXPECT_EQ(captions, QStringList({"attic", "hall", "Other", "Start"}));

    f.g.project.Remove("Frames/hall.fme");
    f.core->RebuildFrameList();
    EXPECT_EQ(f.core->Menus().Item("mnuFrameName(4)"), nullptr) << "the old list is gone";
    f.Calls();
    // Choosing item 1 opens "attic" with no transition; of the filtered calls only
    // EnableTimerAudioFade is logged.
    f.core->Menus().mnuFrameName_Click(1);
    EXPECT_EQ(f.game.CurrentFrameName, "attic");
    EXPECT_EQ(f.Calls({"TransitionStep1", "TransitionStep2", "EnableTimerAudioFade"}),
              QStringList({"EnableTimerAudioFade"}))
        << "without a transition";
}

// LoadMenuSettings reads both marks under "Software" and the project name: "True" and "1" check
// them, while nothing stored, "False" or a non-Boolean value leaves them unchecked. Choosing
// mnuDisableEffects flips only that mark and stores the new state as "True" or "False".
TEST(GameMenus, CheckMarksComeFromAndGoToTheSettings) {
    const struct {
        const char* what;
        QString stored;
        bool checked;
    } cases[] = {{"nothing stored", "", false}, {"True", "True", true}, {"False", "False", false},
                 {"a number", "1", true}, {"not a Boolean keeps the mark", "maybe", false}};
    for (const auto& c : cases) {
        ActionFixture f;
        // The settings are keyed by project name, so it is set before anything is stored or read.
        ProjectInfo().ProjectName = "Demo";
        SettingsStore& store = SettingsStore::Current();
        if (!c.stored.isEmpty()) {
            store.Save("Software", "Demo", TransitionsModule::kDisableTransitionsKey, c.stored);
            store.Save("Software", "Demo", RipplingWater::kDisableEffectsKey, c.stored);
        }
        f.core->LoadMenuSettings();
        EXPECT_EQ(f.core->Menus().TransitionsDisabled(), c.checked) << c.what;
        EXPECT_EQ(f.core->EffectsDisabled(), c.checked) << c.what;

        f.core->ShowMenus();
        // ShowMenus comes first because hidden items are not chosen, as the autoplay test shows
        // for mnuExit.
        ASSERT_TRUE(f.core->Menus().Choose("mnuDisableEffects")) << c.what;
        EXPECT_EQ(f.core->EffectsDisabled(), !c.checked) << c.what;
        EXPECT_EQ(store.Get("Software", "Demo", RipplingWater::kDisableEffectsKey, ""),
                  c.checked ? "False" : "True")
            << c.what;
        EXPECT_EQ(f.core->Menus().TransitionsDisabled(), c.checked) << c.what << ": the other mark stays";
    }
}

// Once EnableOrDisableTransitions is set, triggering the item calls it instead of toggling the
// mark, so the mark stays unchecked.
TEST(GameMenus, SwitchesGoToTheirModulesOnceWired) {
    ActionFixture f;
    int transitions = 0;
    f.core->Menus().EnableOrDisableTransitions = [&] { ++transitions; };
    f.core->ShowMenus();
    f.core->Menus().Item("mnuDisableTransitions")->trigger();
    EXPECT_EQ(transitions, 1);
    EXPECT_FALSE(f.core->Menus().TransitionsDisabled()) << "the module switches the mark itself";
}

// The autoplay "menu" command throws AutoplayFailure with a text for an unknown or hidden item,
// and the lambda turns that into the returned string. Shown items act as if clicked: mnuExit asks
// the exit question (answered "no"), mnuOptions pulls the menu down, and frame item 1 opens
// "Other". MenusState then holds a Boolean per item name: true for Debug and frame item 2, false
// for the design item 0.
TEST(GameMenus, AutoplayChoosesShownItemsByName) {
    ActionFixture f;
    const AutoplayCommand* menu = FindAutoplayCommand("menu");
    ASSERT_NE(menu, nullptr);
    auto run = [&](const QString& name) -> QString {
        try {
            (*menu)(AutoplayArgs{{name}, name});
            return "";
        } catch (const AutoplayFailure& failure) {
            return failure.text;
        }
    };
    EXPECT_EQ(run("mnuExit"), "menu item mnuExit is not shown");
    EXPECT_EQ(run("mnuNothing"), "no menu item mnuNothing");
    f.core->ShowMenus();
    f.g.state.dialogs.Answer("no");
    EXPECT_EQ(run("mnuExit"), "");
    EXPECT_EQ(f.g.Messages().size(), 1) << "the exit question";
    EXPECT_EQ(run("mnuOptions"), "");
    EXPECT_TRUE(f.core->Menus().MenuPulledDown());
    // mnuGoToFrame sits inside the Debug menu, which is still hidden at this point.
    EXPECT_EQ(run("mnuGoToFrame"), "menu item mnuGoToFrame is not shown") << "inside the hidden Debug menu";
    f.core->ShowDebugMenu();
    EXPECT_EQ(run("mnuFrameName(1)"), "");
    EXPECT_EQ(f.game.CurrentFrameName, "Other");
    const QJsonObject state = f.core->MenusState();
    EXPECT_TRUE(state["mnuDebug"].toBool());
    EXPECT_FALSE(state["mnuFrameName(0)"].toBool());
    EXPECT_TRUE(state["mnuFrameName(2)"].toBool());
}

} // namespace
} // namespace storyloom::test
