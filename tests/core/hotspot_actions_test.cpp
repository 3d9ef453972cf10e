/*
 * Tests MakeAction, AreaClick and Area_DragDrop, which run a hotspot's action record read from the
 * frame's action files. An ActionFixture writes the records, loads variables and logs the calls of
 * the window and action services in one list. MakeAction(game, hotspot, item) returns an outcome
 * such as kActionDone, kActionOpenedFrame or kActionEndsGame. The tests check that outcome, the
 * variables, the disappear list, the frame history and the filtered call log. Item actions live in
 * the .fm0 file, keyed by hotspot number and item tag. A bad record shows one message ending in
 * kFailure, the hotspot number and the error text, and keeps the effects done before the error.
 */
#include "core/action_fixture.h"

#include "core/click_handling.h"
#include "core/game_flags.h"
#include "core/game_menus.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"

#include "platform/ui/screen_pointer.h"

#include <QAction>
#include <QTimer>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// The tail of every failure message, followed by the hotspot number, ". " and the error
// description.
const QString kFailure = " Unable to make the action associated with the hotspot #";

// Whether the pair (frame, hotspot index) is in the game's disappear list, found by a linear scan.
bool Disappeared(Game& game, const QString& frame, int index) {
    for (const auto& pair : game.variables.Disappear)
        if (pair->Name() == frame && pair->Value() == index) return true;
    return false;
}

// Writes the variables file with its "Variables" header and reloads it, so the names exist with
// value 0 before an action sets them.
void LoadVariables(ActionFixture& f, const QStringList& names) {
    std::vector<RecordValue> items = {"Variables"};
    for (const QString& name : names) items.push_back(name);
    f.g.project.Write("Config/Variables", items);
    f.game.variables.LoadVariables();
}

// A record with every effect fixes their order. The item is picked first, then the script runs
// once variables, list changes and disappearing are done. The hotspot sound follows on channel 6
// with play count 0, the repeating default shown in the sound test, then the video, the message
// and the frame change with transition 3. The script's pipes arrive as double quotes.
TEST(HotspotActions, EffectsComeInTheirFixedOrder) {
    ActionFixture f;
    LoadVariables(f, {"door", "listed"});
    f.WriteClickActions({{.changeVariable = 1, .variable = "door", .setTrue = true, .showMessage = true,
                          .message = "Hello", .disappear = true, .goToFrame = 1, .frame = "Other",
                          .video = 1, .videoFile = "intro.avi", .playSound = true, .sound = "knock.wav",
                          .inFrame = true, .changeLists = 1, .toTrue = {"listed"}, .transition = 1,
                          .transitionMs = 500, .scriptEnabled = true, .script = "Msg |hi|",
                          .transitionNumber = 3, .pickItem = true, .item = "key"}});
    // The hotspot sound is looked up under Areas and the video under Frames, so both files must
    // exist for those calls to be made.
    f.g.project.WriteBytes("Areas/knock.wav", "x").WriteBytes("Frames/intro.avi", "x");
    QStringList seenByScript;
    // onScript runs inside the script call, so it records the variables and the disappear list as
    // they stand at that moment.
    f.actions.onScript = [&] {
        seenByScript << QString::number(f.game.variables.GetVariableValue("door"))
                     << QString::number(f.game.variables.GetVariableValue("listed"))
                     << QString::number(Disappeared(f.game, "Start", 1));
    };

    EXPECT_EQ(MakeAction(f.game, 1, 0), kActionOpenedFrame);

    EXPECT_EQ(seenByScript, QStringList({"1", "1", "1"})) << "variables and disappearing come before the script";
    EXPECT_EQ(f.Calls({"AddPickedObject", "ResetModule", "ExecuteActionScript", "StartChannelSound",
                       "PlayMovieWithStop", "message up", "TransitionStep1", "ResetTimedEvents"}),
              QStringList({"AddPickedObject key 0", "ResetModule", "ExecuteActionScript 1 Msg \"hi\"",
                           "StartChannelSound 6 knock.wav 0 7", "PlayMovieWithStop intro.avi 0 1", "message up",
                           "TransitionStep1 3", "message up", "ResetTimedEvents", "ResetModule"}));
    EXPECT_EQ(f.game.CurrentFrameName, "Other");
    EXPECT_EQ(f.game.LabelMessageBox->Caption(), "Hello");
    // The message goes into the frame's LabelMessageBox rather than a message box, so Messages
    // stays empty.
    EXPECT_EQ(f.g.Messages(), QStringList());
}

// With endGame the variable and disappear effects still happen, but the message, sound, script and
// frame change are skipped. TimerUnloadMe is enabled instead.
TEST(HotspotActions, EndOfGameSkipsMessageSoundAndScript) {
    ActionFixture f;
    LoadVariables(f, {"door"});
    f.WriteClickActions({{.changeVariable = 1, .variable = "door", .setTrue = true, .showMessage = true,
                          .message = "Bye", .disappear = true, .endGame = true, .goToFrame = 1, .frame = "Other",
                          .playSound = true, .sound = "knock.wav", .scriptEnabled = true, .script = "x"}});

    AreaClick(f.game, 1, kLeftButton);

    EXPECT_EQ(f.game.variables.GetVariableValue("door"), 1);
    EXPECT_TRUE(Disappeared(f.game, "Start", 1));
    EXPECT_EQ(f.Calls({"ExecuteActionScript", "StartChannelSound", "PlayChannels", "ResetTimedEvents",
                       "StartTimedEvents"}),
              QStringList());
    EXPECT_FALSE(f.game.FrameMessageBox->Visible());
    EXPECT_EQ(f.g.Messages(), QStringList());
    EXPECT_EQ(f.game.CurrentFrameName, "Start");
    EXPECT_TRUE(f.game.TimerUnloadMe->Enabled()) << "the game ends";
}

// Each case combines goToFrame (A12) and goBack (A32) with a frame the script asked for through
// f.actions.requests. A12 with A32 opens "Other" and appends it. A32 alone goes back one step, or
// stays with one entry, and the action itself then plays the channels and starts the timed events.
// A script "Last Visited Frame" in any case overrides A12 and goes back. A script frame with
// duration 1.5 wraps the opening in TransitionStep1 4 and TransitionStep2 4 1.5.
TEST(HotspotActions, FrameChangeFollowsTheActionAndTheScript) {
    const struct {
        const char* what;
        QStringList history;
        int goToFrame;
        bool goBack;
        QString scriptFrame;
        double scriptDuration;
        qint16 outcome;
        QString frame;
        QStringList historyAfter;
        QStringList calls;
    } cases[] = {
        // The frame opening plays the channels and starts the timed events itself.
        {"A12 and A32 together go to A13", {"Other", "Start"}, 1, true, "", 0, kActionOpenedFrame, "Other",
         {"Other", "Start", "Other"}, {"ResetTimedEvents", "PlayChannels", "StartTimedEvents"}},
        {"A32 alone with one entry stays", {"Start"}, 0, true, "", 0, kActionDone, "Start", {"Start"},
         {"PlayChannels", "StartTimedEvents"}},
        {"A32 goes back", {"Other", "Start"}, 0, true, "", 0, kActionOpenedFrame, "Other", {"Other"},
         {"ResetTimedEvents", "PlayChannels", "StartTimedEvents"}},
        {"the script's last visited frame overrides A12", {"Other", "Start"}, 1, false, "Last Visited Frame", 0,
         kActionOpenedFrame, "Other", {"Other"}, {"ResetTimedEvents", "PlayChannels", "StartTimedEvents"}},
        // The request counted as a frame change when the channels were due.
        {"the script's last visited frame with one entry", {"Start"}, 0, false, "last visited frame", 0, kActionDone,
         "Start", {"Start"}, {"StartTimedEvents"}},
        {"the script's frame with its own transition", {"Start"}, 0, false, "Other", 1.5, kActionOpenedFrame, "Other",
         {"Start", "Other"},
         {"TransitionStep1 4", "ResetTimedEvents", "PlayChannels", "TransitionStep2 4 1.5", "StartTimedEvents"}},
    };
    for (const auto& c : cases) {
        ActionFixture f;
        f.game.FramesHistory = c.history;
        f.WriteClickActions({{.goToFrame = c.goToFrame, .frame = "Other", .goBack = c.goBack}});
        // The requests are preset as if a script had made them: no stop, the frame, the transition
        // duration in seconds and the transition number 4.
        f.actions.requests = {false, c.scriptFrame, c.scriptDuration, 4};
        EXPECT_EQ(MakeAction(f.game, 1, 0), c.outcome) << c.what;
        EXPECT_EQ(f.game.CurrentFrameName, c.frame) << c.what;
        EXPECT_EQ(f.game.FramesHistory, c.historyAfter) << c.what;
        // When no frame opened, the script's frame request must have been cleared so it cannot act
        // later.
        if (c.outcome == kActionDone && !c.scriptFrame.isEmpty()) {
            EXPECT_EQ(f.actions.requests.sFrameToLoad, "") << c.what << ": the request is dropped";
        }
        EXPECT_EQ(f.Calls({"PlayChannels", "StartTimedEvents", "ResetTimedEvents", "TransitionStep1", "TransitionStep2"}),
                  c.calls)
            << c.what;
        EXPECT_EQ(f.g.Messages(), QStringList()) << c.what;
    }
}

// A script that sets bStopGame ends the action with kActionEndsGame before the sound starts or the
// frame opens.
TEST(HotspotActions, ScriptThatStopsTheGameEndsItBeforeSounds) {
    ActionFixture f;
    f.WriteClickActions({{.goToFrame = 1, .frame = "Other", .playSound = true, .sound = "knock.wav",
                          .scriptEnabled = true, .script = "Stop"}});
    f.actions.onScript = [&] { f.actions.requests.bStopGame = true; };
    EXPECT_EQ(MakeAction(f.game, 1, 0), kActionEndsGame);
    EXPECT_EQ(f.Calls({"StartChannelSound", "ResetTimedEvents"}), QStringList());
}

// Hotspot 2 is clicked; record 1 is empty, so record 2 holds the case. The .fm5 file has a "Sound"
// block per hotspot number, and the one ending "x" is hotspot 2's. The hotspot sound uses channel
// 6: play count 1 when not looping and 0 by default, and it is left alone if already playing
// unless A14 restarts it. The second sound uses channel 7, and A24 stops channel 7. A15 stops
// everything and ends the sound handling. With no sound groups only the block plays, and a record
// cut before A42 keeps the repeating default.
TEST(HotspotActions, SoundsFollowTheChannelRules) {
    const struct {
        const char* what;
        ActionDescription action;
        bool channel6Playing;
        QStringList calls;
    } cases[] = {
        {"the hotspot sound starts once", {.playSound = true, .sound = "a.wav", .soundLoops = false}, false,
         {"StartChannelSound 6 a.wav 1 7", "PlaySoundChannels from x"}},
        {"a playing hotspot channel goes on", {.playSound = true, .sound = "a.wav"}, true, {"PlaySoundChannels from x"}},
        {"A14 restarts it", {.restartSound = 1, .playSound = true, .sound = "a.wav"}, true,
         {"StopChannelPlayer 6", "StartChannelSound 6 a.wav 0 7", "PlaySoundChannels from x"}},
        {"the second sound", {.stopSecondSound = true, .playSecondSound = 1, .secondSound = "b.mp3"}, false,
         {"StartChannelSound 7 b.mp3 1 8", "PlaySoundChannels from x"}},
        {"A24 stops channel 7", {.stopSecondSound = true}, false, {"StopChannelPlayer 7", "PlaySoundChannels from x"}},
        {"A15 stops all, and neither A24 nor the block follow", {.stopAllSounds = 1, .stopSecondSound = true}, false,
         {"StopAnyWavOrMP3"}},
        {"a record without the sound groups", {.groups = 0}, false, {"PlaySoundChannels from x"}},
        {"A42 is absent: the sound repeats", {.groups = 5, .playSound = true, .sound = "a.wav"}, false,
         {"StartChannelSound 6 a.wav 0 7", "PlaySoundChannels from x"}},
    };
    for (const auto& c : cases) {
        ActionFixture f;
        f.g.project.WriteBytes("Areas/a.wav", "x").WriteBytes("Frames/b.mp3", "x");
        f.actions.hotspotChannelPlaying = c.channel6Playing;
        f.WriteClickActions({{}, c.action});
        f.g.project.Write("FramesData/Start.fm5", {"Sound", 1, 0, 0, 0, 0, 0, 0, 0, 0, "w", "----- SEPARATOR -----",
                                                   "Sound", 2, 0, 0, 0, 0, 0, 0, 0, 0, "x", "----- SEPARATOR -----"});
        EXPECT_EQ(MakeAction(f.game, 2, 0), kActionDone) << c.what;
        EXPECT_EQ(f.Calls({"StopChannelPlayer", "StopAnyWavOrMP3", "StartChannelSound", "PlaySoundChannels"}), c.calls)
            << c.what;
        EXPECT_EQ(f.g.Messages(), QStringList()) << c.what;
    }
}

TEST(HotspotActions, OptionalGroupsActAsTheyAreRead) {
    ActionFixture f;
    LoadVariables(f, {"a", "b", "c"});
    f.game.variables.ChangeVariableValue("c", 1);
    f.WriteClickActions({{.changeLists = 1, .toFalse = {"a", ""}, .toTrue = {"b"}, .inverted = {"c"}, .fadeMs = 2500,
                          .channelRows = {{3, true, false, 5, "rain.wav"}, {0, false, true, 10, ""}},
                          .pickItem = true, .item = "lamp"}});
    // "a" is set only after the record is written, so the action's toFalse list is what clears it.
    f.game.variables.ChangeVariableValue("a", 1);
    EXPECT_EQ(MakeAction(f.game, 1, 0), kActionDone);
    EXPECT_EQ(f.game.variables.GetVariableValue("a"), 0);
    EXPECT_EQ(f.game.variables.GetVariableValue("b"), 1);
    EXPECT_EQ(f.game.variables.GetVariableValue("c"), 0);
    EXPECT_EQ(f.Calls({"SetFadeDuration", "StoreActionChannelRow", "AddPickedObject", "PlayChannels",
                       "EnableTimerAudioFade"}),
              QStringList({"SetFadeDuration 2.5", "StoreActionChannelRow 1 rain.wav", "StoreActionChannelRow 2 ",
                           "AddPickedObject lamp 0", "PlayChannels", "EnableTimerAudioFade"}));
}

// The action key is matched against hotspot 2 and the dragged item's tag "lamp" in any case. A
// match removes inventory item 4 and plays the channels; another item or another hotspot does
// nothing. Even the matched record, which has disappear set, leaves hotspot 2 out of the disappear
// list.
TEST(HotspotActions, ItemActionsMatchTheirKeyInAnyCase) {
    const struct {
        const char* what;
        QString key;
        qint16 outcome;
        QStringList calls;
        bool hotspotDisappears;
    } cases[] = {
        {"same case", "2_Lamp.drg", kActionDone, {"RemovePickedObject 4", "PlayChannels"}, false},
        {"other case", "2_LAMP.DRG", kActionDone, {"RemovePickedObject 4", "PlayChannels"}, false},
        {"another item", "2_Rope.drg", kActionDone, {}, false},
        {"another hotspot", "1_Lamp.drg", kActionDone, {}, false},
    };
    for (const auto& c : cases) {
        ActionFixture f;
        f.actions.itemTags[4] = "lamp";
        f.g.project.Write("FramesData/Start.fm0",
                          ActionItems({{.key = "3_lamp.drg", .groups = 0}, {.key = c.key, .disappear = true}}));
        f.g.project.Write("FramesData/Start.fm5", {"Sound", 2, 0, 0, 0, 0, 0, 0, 0, 0, "x", "----- SEPARATOR -----"});
        EXPECT_EQ(MakeAction(f.game, 2, 4), c.outcome) << c.what;
        EXPECT_EQ(f.Calls({"RemovePickedObject", "PlayChannels", "PlaySoundChannels"}), c.calls)
            << c.what << ": an item action never plays the hotspot's sound block";
        EXPECT_EQ(Disappeared(f.game, "Start", 2), c.hotspotDisappears) << c.what;
        EXPECT_EQ(f.g.Messages(), QStringList()) << c.what;
    }
}

// Each bad record still returns kActionDone. A missing file or an index past the last record is
// silent. A cut record, an eighth channel row or text in a true/false slot reports once and keeps
// what was done: "door" stays set except on the type mismatch, where that very value failed. Seven
// rows are stored before the eighth fails, and the item after them is never picked.
TEST(HotspotActions, BadRecordsReportAndKeepWhatWasDone) {
    const struct {
        const char* what;
        std::vector<ActionDescription> actions;
        qint16 index;
        QString description; // "" = no report
        QStringList calls;
    } cases[] = {
        {"a file shorter than the hotspot index", {{}, {}}, 3, "", {}},
        {"no click file at all", {}, 1, "", {}},
        {"a record cut inside an optional group",
         {{.changeVariable = 1, .variable = "door", .setTrue = true, .playSound = true, .cutAfter = 35}},
         1,
         "Input past end of file",
         {}},
        {"more than 7 channel rows",
         {{.changeVariable = 1, .variable = "door", .setTrue = true,
           .channelRows = {{0, false, false, 5, "1"}, {0, false, false, 5, "2"}, {0, false, false, 5, "3"},
                           {0, false, false, 5, "4"}, {0, false, false, 5, "5"}, {0, false, false, 5, "6"},
                           {0, false, false, 5, "7"}, {0, false, false, 5, "8"}},
           .pickItem = true, .item = "never"}},
         1,
         "Subscript out of range",
         {"StoreActionChannelRow 1 1", "StoreActionChannelRow 2 2", "StoreActionChannelRow 3 3",
          "StoreActionChannelRow 4 4", "StoreActionChannelRow 5 5", "StoreActionChannelRow 6 6",
          "StoreActionChannelRow 7 7"}},
        {"text where a number belongs", {{.changeVariable = 1, .variable = "door", .setTrue = "yes"}}, 1,
         "Type mismatch", {}},
    };
    for (const auto& c : cases) {
        ActionFixture f;
        LoadVariables(f, {"door"});
        if (!c.actions.empty()) f.WriteClickActions(c.actions);
        EXPECT_EQ(MakeAction(f.game, c.index, 0), kActionDone) << c.what;
        const QStringList messages = f.g.Messages();
        if (c.description.isEmpty()) {
            EXPECT_EQ(messages, QStringList()) << c.what;
        } else {
            ASSERT_EQ(messages.size(), 1) << c.what;
            EXPECT_TRUE(messages[0].endsWith(kFailure + QString::number(c.index) + ". " + c.description))
                << c.what << ": " << messages[0].toStdString();
            EXPECT_EQ(f.game.variables.GetVariableValue("door"), c.description == "Type mismatch" ? 0 : 1)
                << c.what << ": effects done before the failure stay";
        }
        EXPECT_EQ(f.Calls({"StoreActionChannelRow", "AddPickedObject", "StartChannelSound", "StartTimedEvents"}),
                  c.calls)
            << c.what;
    }
}

// The overriding StoreActionChannelRow sets GameStopped on the first row, so the later failure on
// the eighth row shows no message.
TEST(HotspotActions, FailuresAreSilentOnceTheGameIsStopped) {
    ActionFixture f;
    f.WriteClickActions({{.channelRows = std::vector<std::vector<RecordValue>>(8, {0, false, false, 5, "x"})}});
    // Something run by the action (a channel row here) stops the game.
    struct Stopping : RecordingActionServices {
        using RecordingActionServices::RecordingActionServices;
        void StoreActionChannelRow(int, const ChannelSettings&) override { GameFlags().GameStopped = true; }
    } stopping(f.services.calls);
    EXPECT_EQ(MakeAction(f.game, 1, 0), kActionDone);
    EXPECT_EQ(f.g.Messages(), QStringList());
}

// A left click runs the action, which inverts "door" from 0 to 1, and hides any shown menus. A
// right click only toggles the menus, but leaves a pulled-down menu shown. The first left click
// after pulling down only closes it. A playing video or a stopped game keeps the action from
// running.
TEST(HotspotActions, ClicksRunActionsOnlyWhenTheyMay) {
    const struct {
        const char* what;
        int button;
        bool menusShown, pulledDown, videoPlaying, stopped;
        bool runs;
        bool menusAfter;
    } cases[] = {
        {"left click", kLeftButton, false, false, false, false, true, false},
        {"left click hides the menus and runs", kLeftButton, true, false, false, false, true, false},
        {"right click shows the menus only", kRightButton, false, false, false, false, false, true},
        {"right click hides them", kRightButton, true, false, false, false, false, false},
        {"right click keeps a pulled-down menu", kRightButton, true, true, false, false, false, true},
        {"the first left click after pulling down only closes", kLeftButton, true, true, false, false, false, false},
        {"a video plays", kLeftButton, false, false, true, false, false, false},
        {"the game is stopped", kLeftButton, false, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        ActionFixture f;
        LoadVariables(f, {"door"});
        f.WriteClickActions({{.changeVariable = 1, .variable = "door", .invert = true}});
        if (c.menusShown) f.core->Menus().ShowMenus();
        if (c.pulledDown) f.core->Menus().mnuOptions_Click();
        if (c.videoPlaying) f.services.movieStatus = "Playing";
        GameFlags().GameStopped = c.stopped;
        f.game.StopMovie = false;
        AreaClick(f.game, 1, c.button);
        EXPECT_EQ(f.game.variables.GetVariableValue("door"), c.runs ? 1 : 0) << c.what;
        EXPECT_EQ(f.core->MenusVisible(), c.menusAfter) << c.what;
        EXPECT_EQ(f.game.StopMovie, !c.stopped) << c.what << ": every click but a stopped game's stops a video";
        // GameFlags is global, so the stopped flag is cleared before the next case.
        GameFlags().GameStopped = false;
    }
}

// After the disappear click the hotspot's visibility is recomputed and the cut-scene area is
// hidden. The log shows PickOrNotPickObject 1, FadeStep 1, then StartTimedEvents before StopMovie.
// The second hotspot's click then opens "Other".
TEST(HotspotActions, ClickOutcomeDecidesWhatFollows) {
    ActionFixture f;
    f.WriteClickActions({{.disappear = true}, {.goToFrame = 1, .frame = "Other"}});
    f.game.CutSceneArea->SetVisible(true);
    AreaClick(f.game, 1, kLeftButton);
    EXPECT_FALSE(f.game.Area->Item(1).Visible()) << "visibility is recomputed";
    EXPECT_FALSE(f.game.CutSceneArea->Visible());
    EXPECT_EQ(f.Calls({"PickOrNotPickObject", "FadeStep", "StopMovie", "StartTimedEvents"}),
              QStringList({"PickOrNotPickObject 1", "FadeStep 1", "StartTimedEvents", "StopMovie"}));
    AreaClick(f.game, 2, kLeftButton);
    EXPECT_EQ(f.game.CurrentFrameName, "Other");
}

// A drop on hotspot 1 runs the item action only when the source control is named "PickedObject".
// Dragged item 2 has tag "Lamp", which matches the key "1_lamp.drg".
TEST(HotspotActions, DroppedItemsRunTheirActionAndKeepTheDropPoint) {
    const struct {
        const char* what;
        const char* sourceName;
        bool runs;
    } cases[] = {{"an inventory item", "PickedObject", true}, {"anything else", "Area", false}};
    for (const auto& c : cases) {
        ActionFixture f;
        LoadVariables(f, {"door"});
        f.actions.itemTags[2] = "Lamp";
        f.actions.dragged = 2;
        f.g.project.Write("FramesData/Start.fm0",
                          ActionItems({{.key = "1_lamp.drg", .changeVariable = 1, .variable = "door", .setTrue = true}}));
        // LastClick is reset first, so a drop that runs nothing leaves the point at 0, 0.
        LastClick() = {};
        ImageControl source(c.sourceName, &f.game);
        Area_DragDrop(f.game, 1, source, 150, 75);
        EXPECT_EQ(f.game.variables.GetVariableValue("door"), c.runs ? 1 : 0) << c.what;
        EXPECT_EQ(LastClick().LastClickX, c.runs ? 12 : 0) << c.what; // (30 + 150) / 15
        EXPECT_EQ(LastClick().LastClickY, c.runs ? 7 : 0) << c.what;  // (30 + 75) / 15
    }
}

// A video shown in the cut-scene area is waited for while its status is "playing". A timer 50 ms
// later finds the area visible and the arrow pointer, then sets StopMovie as a click would.
// Afterwards the pointer is back to default, StopMovie is cleared and the menus are hidden. A
// videoRect left of 1 puts the area at 15, and PlayChannels is logged before the movie.
TEST(HotspotActions, ActionVideoIsWaitedForUntilAClickStopsIt) {
    ActionFixture f;
    f.WriteClickActions({{.video = 1, .videoFile = "clip.avi", .videoInCutScene = true, .videoRect = {1, 2, 10, 8}}});
    f.services.movieStatus = "playing";
    f.core->Menus().ShowMenus();
    int waited = 0;
    QTimer::singleShot(50, [&] {
        waited = 1;
        EXPECT_TRUE(f.game.CutSceneArea->Visible());
        EXPECT_EQ(ScreenPointer::Instance().MousePointer(), kPointerArrow);
        f.game.StopMovie = true; // a click
    });
    // MakeAction returns only after the wait ends, so the single-shot lambda has already run and
    // `waited` is 1.
    EXPECT_EQ(MakeAction(f.game, 1, 0), kActionDone);
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(ScreenPointer::Instance().MousePointer(), kPointerDefault);
    EXPECT_FALSE(f.game.StopMovie);
    EXPECT_FALSE(f.core->MenusVisible());
    EXPECT_EQ(f.game.CutSceneArea->Left(), 15);
    EXPECT_EQ(f.Calls({"PlayMovieWithStop", "PlayChannels"}),
              QStringList({"PlayChannels", "PlayMovieWithStop clip.avi 1 0"}));
}

// FramesHistoryAdd skips a frame equal to the last entry, so A, B, A, A gives A, B, A, and it
// keeps at most 20. After F1 to F25 the list is F6 to F25.
TEST(FramesHistory, KeepsTheLastTwentyDifferentFrames) {
    GameFixture g;
    for (const char* frame : {"A", "B", "A", "A"}) g.game->FramesHistoryAdd(frame);
    EXPECT_EQ(g.game->FramesHistory, QStringList({"A", "B", "A"}));
    g.game->FramesHistory.clear();
    QStringList expected;
    for (int i = 1; i <= 25; ++i) {
        g.game->FramesHistoryAdd(QString("F%1").arg(i));
        if (i > 5) expected << QString("F%1").arg(i);
    }
    EXPECT_EQ(g.game->FramesHistory, expected);
}

} // namespace
} // namespace storyloom::test
