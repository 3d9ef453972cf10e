/*
 * Tests for frmLoadGame, the load menu and script entry points, and the resume table in
 * Config/Resume. SaveLoadFixture writes saves into a fixture project and records messages, pauses,
 * the inventory and service calls. SetModalRunner replaces the modal run of a window with a lambda
 * that clicks its buttons, so each case drives the window as a user would. A load reads the save
 * group by group and then opens the saved frame, or the one the resume table names for it.
 */
#include "state/frm_load_game.h"

#include "core/game.h"
#include "platform/modal_window.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/screen_pointer.h"
#include "platform/ui/timer_control.h"
#include "project/frm_welcome.h"
#include "state/frm_save_game.h"
#include "state/save_load_fixture.h"
#include "state/saved_games_folder.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

using vbs::Variant;

// The load window as the menu would open it, with `name` selected.
struct LoadWindow {
    // LoadSaveGames fills List1 from the saved games folder, as opening from the menu does.
    LoadWindow() { window.LoadSaveGames(); }
    void Select(const QString& name) {
        // value(0) yields a null item when no entry has exactly this name, and setting that clears
        // the selection.
        window.List1->setCurrentItem(window.List1->findItems(name, Qt::MatchExactly).value(0));
    }
    void Load(const QString& name) {
        Select(name);
        // Command2 is the load button.
        window.Command2_Click();
    }
    frmLoadGame window;
};

// Integer variables by value; variants as text, or as a number while they
// hold the Integer every declared variable starts with.
QString Json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

QString VariablesOf(const Game& game) {
    QJsonObject values;
    for (const auto& v : game.variables.Variables) values.insert(v->Name(), v->Value());
    for (const auto& v : game.variables.VariablesVariant) {
        const Variant& value = v->Value();
        // Any variant that is neither text nor Integer shows as "other", so a wrongly typed load
        // fails the comparison.
        values.insert(v->Name(), value.IsString()                     ? QJsonValue(value.AsString())
                                 : value.Type() == vbs::VarType::Integer ? QJsonValue(value.AsInteger())
                                                                         : QJsonValue("other"));
    }
    // QJsonObject keeps its keys sorted, so two objects with the same values give equal compact
    // text whatever order the variables were inserted in.
    return Json(values);
}

QStringList DisappearedOf(const Game& game) {
    QStringList hidden;
    // Each hidden hotspot appears as name/value, for example "Start/3".
    for (const auto& h : game.variables.Disappear) hidden << QString("%1/%2").arg(h->Name()).arg(h->Value());
    return hidden;
}

// A saved game with every group, written by hand item by item.
const std::vector<RecordValue> kFullSave = {
    "Cave", 2, "Door", 1, "Gone", 1, 1, "Start", 3, 2, "Key", "Lamp", 2, "Start", "Cave",
    "", "", "", "Demo", "My game", "12/09/2004", "Version 3.3.1", 1, "Name", "Ivan"};

TEST(LoadWindow, ShowsItsCaptions) {
    SaveLoadFixture f;
    f.WriteSave("Game 1", kFullSave);
    LoadWindow l;
    EXPECT_EQ(l.window.windowTitle(), "Load");
    EXPECT_EQ(l.window.Label1->text().trimmed(), QString::fromUtf8("Выберите файл"));
    EXPECT_EQ(l.window.Command2->text(), QString::fromUtf8("ЗАГР"));
    EXPECT_EQ(l.window.Command1->text(), "Cancel");
    EXPECT_EQ(l.window.List1->count(), 1);
    EXPECT_EQ(LastListedSavedGames(), QStringList({"Game 1"}));
}

// kFullSave reads in this order: the frame Cave; 2 variables, Door 1 and Gone 1; 1 hidden hotspot,
// Start 3; 2 items; 2 visited frames; three blank entries; the information block of project,
// title, date and version; and 1 variant, Name.
TEST(LoadWindow, LoadsAHandWrittenGameAndResumesInItsFrame) {
    SaveLoadFixture f;
    f.WriteSave("Game 1", kFullSave);
    f.game->Timer1->SetEnabled(true);
    LoadWindow l;
    l.Load("Game 1");

    EXPECT_EQ(f.Messages(), QStringList());
    // Accepted means the window closes after a good load.
    EXPECT_EQ(l.window.result(), QDialog::Accepted);
    EXPECT_EQ(f.game->CurrentFrameName, "Cave");
    // Saved values on a fresh list: Lamp was not saved and is 0, Gone is no
    // longer declared and is ignored.
    EXPECT_EQ(VariablesOf(*f.game), Json({{"Door", 1}, {"Lamp", 0}, {"Name", "Ivan"}}));
    EXPECT_EQ(DisappearedOf(*f.game), QStringList({"Start/3"}));
    EXPECT_EQ(f.inventory, QStringList({"Key", "Lamp"}));
    EXPECT_EQ(f.game->FramesHistory, QStringList({"Start", "Cave"}));
    EXPECT_TRUE(f.game->PictureBox->Visible());
    EXPECT_FALSE(LoadGameCancelled());
    // Once the load is done, the pointer is back at 0.
    EXPECT_EQ(ScreenPointer::Instance().MousePointer(), 0);
    // Between the steps the screen catches up, the hourglass showing.
    EXPECT_EQ(f.pauses, 7);
    // QList<int>(7, 13) is seven copies of 13, so every pause saw the same pointer value.
    EXPECT_EQ(f.pointersAtPauses, QList<int>(7, 13));
}

TEST(LoadWindow, FilesWithoutTheLaterGroupsLoad) {
    struct Case {
        const char* name;
        std::vector<RecordValue> items;
        QStringList history;
    };
    // Each case ends the file after one more group. Missing later groups are not an error, and the
    // current frame is still added to the history when it opens.
    const std::vector<Case> cases = {
        // The reset empties the list; opening the frame adds it.
        {"after the items", {"Cave", 1, "Door", 1, 0, 1, "Key"}, {"Cave"}},
        {"after the visited frames", {"Cave", 1, "Door", 1, 0, 1, "Key", 2, "Hall", "Start"}, {"Hall", "Start", "Cave"}},
        {"after the information", {"Cave", 1, "Door", 1, 0, 1, "Key", 1, "Start", "", "", "", "Demo", "T", "d", "v"},
         {"Start", "Cave"}},
    };
    for (const Case& c : cases) {
        SaveLoadFixture f;
        f.WriteSave("Short", c.items);
        LoadWindow l;
        l.Load("Short");
        EXPECT_EQ(f.Messages(), QStringList()) << c.name;
        EXPECT_EQ(f.game->CurrentFrameName, "Cave") << c.name;
        // Variant variables the file does not hold stay 0.
        EXPECT_EQ(VariablesOf(*f.game), Json({{"Door", 1}, {"Lamp", 0}, {"Name", 0}})) << c.name;
        EXPECT_EQ(f.inventory, QStringList({"Key"})) << c.name;
        EXPECT_EQ(f.game->FramesHistory, c.history) << c.name;
    }
}

TEST(LoadWindow, ADamagedFileIsReportedAndWhatWasReadStays) {
    struct Case {
        const char* name;
        std::vector<RecordValue> items;
        QJsonObject variables;
    };
    // Each case breaks the file in a different group, and what was read before the break keeps its
    // value. In the first, the count of 3 runs out after Door 1, so Door stays 1. In the second,
    // "one" cannot be read as a number and Door stays 0. In the third, Lamp 1 was read before the
    // hotspot group ended after one of its two names.
    const std::vector<Case> cases = {
        {"a count past the end", {"Cave", 3, "Door", 1}, {{"Door", 1}, {"Lamp", 0}, {"Name", 0}}},
        {"a name where a number belongs", {"Cave", 1, "Door", "one"}, {{"Door", 0}, {"Lamp", 0}, {"Name", 0}}},
        {"cut inside the hidden hotspots", {"Cave", 1, "Lamp", 1, 2, "Start"}, {{"Door", 0}, {"Lamp", 1}, {"Name", 0}}},
    };
    for (const Case& c : cases) {
        SaveLoadFixture f;
        // Start is the frame in play before the load; it must still be current after a failed one.
        f.game->CurrentFrameName = "Start";
        f.WriteSave("Broken", c.items);
        LoadWindow l;
        l.Load("Broken");
        const QStringList messages = f.Messages();
        ASSERT_EQ(messages.size(), 1) << c.name;
        // Only the tail is compared, since the message begins with text that the case does not
        // fix.
        EXPECT_TRUE(messages[0].endsWith(" Unable to load '" + f.project.FilePath("Broken.sav") + "'."))
            << messages[0].toStdString();
        EXPECT_NE(l.window.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(VariablesOf(*f.game), Json(c.variables)) << c.name;
        EXPECT_EQ(f.game->CurrentFrameName, "Start") << c.name;
        // The picture box stays hidden, so a failed load does not reopen any frame.
        EXPECT_FALSE(f.game->PictureBox->Visible()) << c.name;
        // The window stays open for another choice, without the hourglass.
        EXPECT_EQ(ScreenPointer::Instance().MousePointer(), 0) << c.name;
    }
}

TEST(LoadWindow, AGameGoneSinceTheListWasMadeIsReported) {
    SaveLoadFixture f;
    f.WriteSave("Gone", kFullSave);
    LoadWindow l;
    l.Select("Gone");
    // Removing the file after the list was built leaves the chosen entry pointing at nothing.
    f.project.Remove("Gone.sav");
    l.window.Command2_Click();
    const QStringList messages = f.Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(" Unable to load '" + f.project.Path() + "Gone.sav'."));
}

TEST(LoadWindow, LoadWithoutASelectionAsksForOne) {
    SaveLoadFixture f;
    f.WriteSave("Game 1", kFullSave);
    LoadWindow l;
    l.window.Command2_Click();
    EXPECT_EQ(OnlyBox(f.state.dialogs), (Box{MsgIcon::Information, MsgButtons::Ok, "Load", "Please select something."}));
    // No pause means loading never started.
    EXPECT_EQ(f.pauses, 0);
}

TEST(LoadWindow, DoubleClickingAnEntryLoadsIt) {
    SaveLoadFixture f;
    f.WriteSave("Game 1", kFullSave);
    LoadWindow l;
    l.Select("Game 1");
    // Emitting the list's signal directly stands in for a real double click.
    l.window.List1->itemDoubleClicked(l.window.List1->currentItem());
    EXPECT_EQ(f.game->CurrentFrameName, "Cave");
    EXPECT_EQ(l.window.result(), QDialog::Accepted);
}

TEST(ResumeTable, SendsTheGameToTheFrameItNames) {
    struct Case {
        const char* name;
        // A missing value means no Config/Resume file is written.
        std::optional<std::vector<RecordValue>> pairs; // nothing: no table
        QString saved, resumed;
    };
    const std::vector<Case> cases = {
        {"no table", std::nullopt, "Cave", "Cave"},
        {"a pair for the frame", std::vector<RecordValue>{"Hall", "Start", "Cave", "CaveEntrance"}, "Cave", "CaveEntrance"},
        {"letter case ignored", std::vector<RecordValue>{"cave", "CaveEntrance"}, "Cave", "CaveEntrance"},
        {"an empty resume frame", std::vector<RecordValue>{"Cave", "CaveEntrance", "Cave", ""}, "Cave", "CaveEntrance"},
        {"the last pair wins", std::vector<RecordValue>{"Cave", "Hall", "CAVE", "CaveEntrance"}, "Cave", "CaveEntrance"},
        {"no pair for the frame", std::vector<RecordValue>{"Hall", "Start"}, "Cave", "Cave"},
        {"no saved frame", std::vector<RecordValue>{"", "Start"}, "", ""},
        {"a pair cut short", std::vector<RecordValue>{"Cave", "CaveEntrance", "Hall"}, "Cave", "Cave"},
    };
    for (const Case& c : cases) {
        SaveLoadFixture f;
        if (c.pairs) {
            // Six entries come before the pairs in every table written here.
            std::vector<RecordValue> items = {1, 2, 3, 4, 5, 6};
            items.insert(items.end(), c.pairs->begin(), c.pairs->end());
            f.project.Write("Config/Resume", items);
        }
        // Names match without regard to letter case. A later matching pair replaces an earlier one
        // unless its resume frame is empty. A table whose last pair lacks its second half leaves
        // the saved frame unchanged, even when an earlier pair matches. An empty saved frame stays
        // empty.
        EXPECT_EQ(frmLoadGame::GetResumeLocation(c.saved), c.resumed) << c.name;
    }
}

TEST(ResumeTable, ALoadedGameResumesWhereTheTableSays) {
    SaveLoadFixture f;
    f.project.Write("Config/Resume", {1, 2, 3, 4, 5, 6, "cave", "CaveEntrance"});
    f.WriteSave("Game 1", kFullSave);
    LoadWindow l;
    l.Load("Game 1");
    // The lowercase "cave" in the table matches the saved frame Cave.
    EXPECT_EQ(f.game->CurrentFrameName, "CaveEntrance");
}

TEST(LoadGameMenu, CancelRestoresTheFrameTimerAndTheTimedEventsLoadingDoesNot) {
    struct Case {
        const char* name;
        bool timerEnabled;
        bool load;
        bool timerAfter;
        QStringList calls;
    };
    const std::vector<Case> cases = {
        {"cancel, timer on", true, false, true, {"PauseTimedEvents", "StartTimedEvents"}},
        {"cancel, timer off", false, false, false, {"PauseTimedEvents", "StartTimedEvents"}},
        // The loaded frame (Cave, without a frame timer) decides.
        {"load, timer on", true, true, false, {"PauseTimedEvents"}},
    };
    for (const Case& c : cases) {
        SaveLoadFixture f;
        f.WriteSave("Game 1", kFullSave);
        f.game->Timer1->SetEnabled(c.timerEnabled);
        bool timerWhileOpen = true;
        // The lambda acts as the user: it records whether the frame timer was off while the window
        // was open, then loads the first entry or cancels.
        SetModalRunner([&](QDialog& window) {
            timerWhileOpen = f.game->Timer1->Enabled();
            auto& load = static_cast<frmLoadGame&>(window);
            if (c.load) {
                load.List1->setCurrentRow(0);
                load.Command2->click();
            } else {
                load.Command1->click();
            }
        });
        mnuLoadGame_Click(*f.game);
        EXPECT_FALSE(timerWhileOpen) << c.name;
        EXPECT_EQ(f.game->Timer1->Enabled(), c.timerAfter) << c.name;
        // Only as many calls as the case lists are compared, so calls made after those do not
        // matter.
        EXPECT_EQ(f.saveServices.Only({"PauseTimedEvents", "StartTimedEvents"}).mid(0, c.calls.size()), c.calls)
            << c.name;
        // LoadGameCancelled tells whether the last window closed without loading.
        EXPECT_EQ(LoadGameCancelled(), !c.load) << c.name;
    }
}

TEST(LoadGameMenu, AScriptGetsNoWindowWhileAnObjectTimerRuns) {
    struct Case {
        bool fromScript;
        bool objectTimerRunning;
        bool opened;
    };
    // A script's popup is refused only while an object timer runs; the menu opens the window in
    // both timer states shown.
    for (const Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
        SaveLoadFixture f;
        f.objectTimerRunning = c.objectTimerRunning;
        f.game->Timer1->SetEnabled(true);
        bool opened = false;
        SetModalRunner([&](QDialog& window) {
            opened = true;
            static_cast<frmLoadGame&>(window).Command1->click();
        });
        c.fromScript ? PopupLoadGame(*f.game) : mnuLoadGame_Click(*f.game);
        EXPECT_EQ(opened, c.opened);
        // The frame timer is on afterwards in every case, including when no window opened.
        EXPECT_TRUE(f.game->Timer1->Enabled());
    }
}

TEST(LoadGameMenu, TheWelcomeScreensLoadButtonOpensTheWindowFilled) {
    SaveLoadFixture f;
    f.WriteSave("Game 1", kFullSave);
    // SetLoadGameHandler returns the handler it replaces. Passing an empty one only to read the
    // current one, then restoring it at once, leaves the welcome screen's handler in place.
    const auto handler = SetLoadGameHandler({});
    SetLoadGameHandler(handler);
    ASSERT_TRUE(handler);
    QStringList listed;
    SetModalRunner([&](QDialog& window) {
        auto& load = static_cast<frmLoadGame&>(window);
        for (int i = 0; i < load.List1->count(); ++i) listed << load.List1->item(i)->text();
    });
    handler();
    EXPECT_EQ(listed, QStringList({"Game 1"}));
}

TEST(SaveAndLoad, AGameComesBackAsItWasSaved) {
    SaveLoadFixture f;
    Game& game = *f.game;
    game.OpenFrame("Cave", false, 0, 0);
    game.variables.ChangeVariableValue("Door", 1);
    // A comma and non-ASCII text in a variant, and a comma in an item, check that the save keeps
    // such text whole.
    game.variables.ChangeVariableVariantValue("Name", Variant(QString::fromUtf8("Иван, Ваня")));
    game.variables.Disappear.Add("Start", 2);
    f.inventory = {"Key", "Lamp, old"};
    game.FramesHistory = {"Start", "Cave"};
    SetModalRunner([](QDialog& window) {
        auto& save = static_cast<frmSaveGame&>(window);
        save.Text1->setText(QString::fromUtf8("Мой"));
        save.Command2->click();
    });
    mnuSaveGame_Click(game);

    // After the reset, the emptied inventory and the switch to a different frame, everything
    // checked below must come from the file.
    game.ResetAll();
    f.inventory.clear();
    game.OpenFrame("Start", false, 0, 0);
    SetModalRunner([](QDialog& window) {
        auto& load = static_cast<frmLoadGame&>(window);
        load.List1->setCurrentRow(0);
        load.Command2->click();
    });
    mnuLoadGame_Click(game);

    EXPECT_EQ(f.Messages(), QStringList());
    EXPECT_EQ(game.CurrentFrameName, "Cave");
    EXPECT_EQ(VariablesOf(game),
              Json({{"Door", 1}, {"Lamp", 0}, {"Name", QString::fromUtf8("Иван, Ваня")}}));
    EXPECT_EQ(DisappearedOf(game), QStringList({"Start/2"}));
    EXPECT_EQ(f.inventory, QStringList({"Key", "Lamp, old"}));
    // Only the first two history entries are compared, since opening Cave on load may add to the
    // list.
    EXPECT_EQ(game.FramesHistory.mid(0, 2), QStringList({"Start", "Cave"}));
}

} // namespace
} // namespace storyloom::test
