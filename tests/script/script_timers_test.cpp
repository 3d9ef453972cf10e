/*
 * Checks the timed events scripts create with CreateTimedEvent and RemoveTimedEvent, and the
 * object timers that call numbered procedures. TimerFixture chains a ScriptServices and a
 * TimedEventServices link into a GameServices chain installed on the game, so requests from frame
 * opening and scripts reach the real host and timers. Run resets the action module, runs the
 * script and then applies its outcome, the way a hotspot does. Most tests deliver ticks by calling
 * TimedEvent_Timer or TimerObject_Timer directly. Two tests instead wait on the event loop for
 * real timers.
 */
#include "core/game_fixture.h"
#include "core/game_flags.h"
#include "platform/ui/timer_control.h"
#include "project/interface_texts.h"
#include "script/script_host.h"
#include "script/script_services.h"
#include "script/script_timers.h"
#include "script/vbscript_action_module.h"
#include "support/media_files.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// A game window whose timed-event calls reach its real script timers, and
// whose frame scripts run on its script host.
struct TimerFixture : GameFixture {
    explicit TimerFixture(const QStringList& procedures = {})
        : host(ScriptHost::Of(*game)), timers(ScriptTimers::Of(*game)), scriptLink(host), timedLink(timers) {
        chain.Append(&scriptLink);
        chain.Append(&timedLink);
        // From here on, the game's service calls pass through both links in turn.
        game->SetServices(&chain);
        if (!procedures.isEmpty()) {
            project.WriteLines("Config/Procedures", QStringList{"h1", "h2", "h3"} + procedures);
            host.LoadProcedures();
        }
        game->variables.Variables.Add("Door", 0);
    }
    // The chain and links are destroyed after this body runs, so the game is pointed back at the
    // fixture's own services first and never holds a pointer to a destroyed member.
    ~TimerFixture() { game->SetServices(&services); }

    // Runs a script the way a hotspot or a timed event does, requests included.
    bool Run(const QString& code) {
        // Resetting the module keeps state left by one script from carrying into the next.
        host.VBScriptAction().ResetModule();
        const bool failed = host.ExecuteVBScript(code, true);
        // Requests such as starting new events or opening a frame take effect only here, after the
        // script ends.
        host.ApplyScriptOutcome();
        return failed;
    }
    qint16 Door() const { return game->variables.GetVariableValue("Door"); }
    TimerControl& Event(int index) const { return timers.TimedEvent.Item(index); }

    ScriptHost& host;
    ScriptTimers& timers;
    GameServices chain;
    ScriptServices scriptLink;
    TimedEventServices timedLink;
};

QString Report(const QString& ownText) { return UiTexts(30) + "\r\n\r\n" + UiTexts(31) + ownText; }

QString ScriptErrorBox(const QString& description) {
    return UiTexts(30) + " " + UiTexts(31) +
           "\r\n\r\nError executing script. The Scripting Engine returned the following error message:\r\n\r\n" +
           description;
}

TEST(TimedEvents, TheWindowStartsWithTheTemplateTimersOnly) {
    TimerFixture g;
    EXPECT_EQ(g.timers.TimedEvent.UBound(), 0);
    EXPECT_FALSE(g.Event(0).Enabled());
    EXPECT_EQ(g.Event(0).Interval(), 0);
    EXPECT_EQ(g.timers.TimedEvents.size(), 1u);
    EXPECT_EQ(g.timers.TimerObject.UBound(), 0);
    EXPECT_TRUE(g.timers.TimerObject.Item(0).Enabled());
    EXPECT_EQ(g.timers.TimerObject.Item(0).Interval(), 0);
}

TEST(TimedEvents, CreateTimedEventChecksTheDurationAndReportsWhatDoesNotFit) {
    struct Case {
        const char* duration;
        // CreateTimedEvent's result, which the script stores in Door.
        qint16 index;      // returned
        int ubound;        // of TimedEvent afterwards
        int interval;      // of element 1 when it exists
        QString report;    // own text of the error box, "" for none
    };
    // Durations are seconds and intervals milliseconds; for example, 30 gives 30000 and 32.767
    // gives 32767, while 32.768 loads element 1 and reports Overflow. Failures return index 0, and
    // a type mismatch fails before any element is loaded, so it reports #0.
    const Case cases[] = {
        {"66", 0, 0, 0, ""},
        {"65.5", 0, 0, 0, ""},
        {"65", 0, 1, 0, " Unable to create the timed event #1. Overflow"},
        {"32.768", 0, 1, 0, " Unable to create the timed event #1. Overflow"},
        {"32.767", 1, 1, 32767, ""},
        {"30", 1, 1, 30000, ""},
        {"0.0015", 1, 1, 2, ""}, // 1.5 ms rounds to the even 2
        {"-1", 0, 1, 0, " Unable to create the timed event #1. Invalid property value"},
        {"\"soon\"", 0, 0, 0, " Unable to create the timed event #0. Type mismatch"},
    };
    for (const Case& c : cases) {
        TimerFixture g;
        // The script itself never fails here; problems only show up as reported boxes.
        EXPECT_FALSE(g.Run(QString("Door.Value = CreateTimedEvent(%1, \"Door.Value = 9\", False)").arg(c.duration)));
        EXPECT_EQ(g.Door(), c.index) << c.duration;
        EXPECT_EQ(g.timers.TimedEvent.UBound(), c.ubound) << c.duration;
        EXPECT_EQ(g.Messages(), c.report.isEmpty() ? QStringList() : QStringList{Report(c.report)}) << c.duration;
        if (c.ubound == 1) {
            EXPECT_EQ(g.Event(1).Interval(), c.interval) << c.duration;
            // Only a created event is started; a failed one has an empty record.
            EXPECT_EQ(g.Event(1).Enabled(), c.index == 1) << c.duration;
            EXPECT_EQ(g.timers.TimedEvents.at(1).Active, c.index == 1) << c.duration;
        }
    }
}

TEST(TimedEvents, ANewEventWaitsForTheEndOfTheScriptAndIndexesFollowEachOther) {
    TimerFixture g;
    g.game->variables.Variables.Add("Seen", 0);
    // The two calls return 1 and 2, so Door becomes 1 * 10 + 2 = 12. Seen stays 0 because events
    // are enabled only when the outcome is applied.
    EXPECT_FALSE(g.Run("a = CreateTimedEvent(1, \"x = 1\", False)\r\nb = CreateTimedEvent(2, \"x = 2\", True)\r\n"
                       "Door.Value = a * 10 + b\r\nIf TimedEventObject(a).Enabled Then Seen.Value = 1"));
    EXPECT_EQ(g.Door(), 12);
    EXPECT_EQ(g.game->variables.GetVariableValue("Seen"), 0) << "not enabled while the script runs";
    EXPECT_TRUE(g.Event(1).Enabled());
    EXPECT_TRUE(g.Event(2).Enabled());
    // Two seconds become 2000 milliseconds.
    EXPECT_EQ(g.Event(2).Interval(), 2000);
    // Three records: the template at index 0 plus the two new events.
    ASSERT_EQ(g.timers.TimedEvents.size(), 3u);
    EXPECT_EQ(g.timers.TimedEvents[2].Code, "x = 2");
    EXPECT_TRUE(g.timers.TimedEvents[2].RepeatForever);

    // A reset empties everything; counting starts again at 1.
    g.game->ResetAll();
    EXPECT_EQ(g.timers.TimedEvent.UBound(), 0);
    EXPECT_EQ(g.timers.TimedEvents.size(), 1u);
    // Door is added again before the second run, which stores into it.
    g.game->variables.Variables.Add("Door", 0);
    // Indices 1 and 2 are handed out again after the reset, giving 12 once more.
    g.Run("Door.Value = CreateTimedEvent(1, \"x\", False) * 10 + CreateTimedEvent(1, \"x\", False)");
    EXPECT_EQ(g.Door(), 12);
}

TEST(TimedEvents, RemoveTimedEventStopsOneEventAndIgnoresIndexesOutsideTheArray) {
    TimerFixture g;
    g.Run("CreateTimedEvent 1, \"x = 1\", True\r\nCreateTimedEvent 1, \"x = 2\", True");
    ASSERT_TRUE(g.Event(2).Enabled());
    // Index 0 is the template and 3 is past UBound 2; both are ignored without a box, and only
    // event 2 is stopped.
    EXPECT_FALSE(g.Run("RemoveTimedEvent 0\r\nRemoveTimedEvent 3\r\nRemoveTimedEvent 2"));
    EXPECT_EQ(g.Messages(), QStringList());
    EXPECT_TRUE(g.Event(1).Enabled());
    EXPECT_FALSE(g.Event(2).Enabled());
    EXPECT_FALSE(g.timers.TimedEvents[2].Active);
    EXPECT_EQ(g.timers.TimedEvent.UBound(), 2) << "the timer stays loaded";
    // Restarting all events skips a removed one, because its record is no longer active.
    g.game->Services().StartTimedEvents();
    EXPECT_FALSE(g.Event(2).Enabled()) << "a removed event does not start again";

    // A negative index is reported as out of range, unlike the indexes just above the bound.
    EXPECT_FALSE(g.Run("RemoveTimedEvent -1"));
    EXPECT_EQ(g.Messages(), QStringList{Report(" Unable to remove the timed event #-1. Subscript out of range")});
}

TEST(TimedEvents, AOneShotEventEndsBeforeItsCodeRunsAndNeverStartsAgain) {
    TimerFixture g;
    g.game->variables.Variables.Add("Seen", -1);
    // The event's code reads its own interval. Seen ending at 0 shows that the interval was
    // cleared before the code ran.
    g.Run("CreateTimedEvent 5, \"Door.Value = Door.Value + 1 : Seen.Value = TimedEventObject(1).Interval\", False");
    g.timers.TimedEvent_Timer(1);
    EXPECT_EQ(g.Door(), 1);
    EXPECT_EQ(g.game->variables.GetVariableValue("Seen"), 0);
    EXPECT_FALSE(g.timers.TimedEvents[1].Active);
    EXPECT_FALSE(g.Event(1).Enabled());
    g.game->Services().StartTimedEvents();
    EXPECT_FALSE(g.Event(1).Enabled());
    g.timers.TimedEvent_Timer(1);
    EXPECT_EQ(g.Door(), 1);
}

TEST(TimedEvents, ARepeatingEventRunsUntilItsCodeFails) {
    TimerFixture g;
    // The first tick brings Door to 1 and runs cleanly. The second brings it to 2 and divides by
    // zero.
    g.Run("CreateTimedEvent 5, \"Door.Value = Door.Value + 1 : If Door.Value = 2 Then x = 1 / 0\", True");
    g.timers.TimedEvent_Timer(1);
    EXPECT_TRUE(g.Event(1).Enabled());
    EXPECT_EQ(g.Messages(), QStringList());
    g.timers.TimedEvent_Timer(1);
    EXPECT_EQ(g.Messages(), QStringList{ScriptErrorBox("Division by zero")});
    EXPECT_FALSE(g.timers.TimedEvents[1].Active);
    EXPECT_FALSE(g.Event(1).Enabled());
    // A failed repeating event is deactivated, disabled and has its interval zeroed.
    EXPECT_EQ(g.Event(1).Interval(), 0);
    g.game->Services().StartTimedEvents();
    // After the restart the record is still inactive, so this tick leaves Door at 2 and shows
    // nothing.
    g.timers.TimedEvent_Timer(1);
    EXPECT_EQ(g.Door(), 2);
    EXPECT_EQ(g.Messages(), QStringList());
}

TEST(TimedEvents, AnEventThatOpensAFrameRemovesAllEventsButTheNewFramesOwnSurvive) {
    TimerFixture g;
    FrameDescription hall;
    hall.scriptEnabled = true;
    hall.script = "CreateTimedEvent 3, |Door.Value = 7|, True";
    g.WriteFrame("Hall", hall);
    g.WriteFrame("Cellar", {});
    // Event 1 opens Cellar; event 2 exists only to show that opening a frame clears every event,
    // not just the one that fired.
    g.Run("CreateTimedEvent 1, \"GoToFrame \"\"Cellar\"\", 0, 1\", True\r\nCreateTimedEvent 1, \"x = 1\", True");
    ASSERT_EQ(g.timers.TimedEvent.UBound(), 2);
    ASSERT_EQ(g.timers.TimedEvents[1].Code, "GoToFrame \"Cellar\", 0, 1");
    g.timers.TimedEvent_Timer(1);
    EXPECT_EQ(g.game->CurrentFrameName, "Cellar");
    EXPECT_EQ(g.timers.TimedEvent.UBound(), 0);
    EXPECT_EQ(g.timers.TimedEvents.size(), 1u);
    EXPECT_FALSE(g.Event(0).Enabled());

    g.game->OpenFrame("Hall", false, 0, 0);
    EXPECT_EQ(g.Messages(), QStringList());
    ASSERT_EQ(g.timers.TimedEvent.UBound(), 1);
    EXPECT_TRUE(g.Event(1).Enabled()) << "started at the end of the frame opening";
    EXPECT_EQ(g.Event(1).Interval(), 3000);
}

TEST(TimedEvents, ElementZeroNeverRunsAndNothingRunsWhileTheGameIsStopped) {
    TimerFixture g;
    // Element 0's record is made active with code, yet its tick still changes nothing.
    g.timers.TimedEvents[0] = {true, true, "Door.Value = 5"};
    g.timers.TimedEvent_Timer(0);
    EXPECT_EQ(g.Door(), 0);

    g.Run("CreateTimedEvent 1, \"Door.Value = 6\", False\r\nCreateTimedEvent 1, \"\", True");
    g.timers.TimedEvent_Timer(2); // no code: nothing happens, the event stays
    EXPECT_TRUE(g.timers.TimedEvents[2].Active);
    // GameStopped is read through GameFlags; while it is set, ticks neither run code nor touch the
    // records.
    GameFlags().GameStopped = true;
    g.timers.TimedEvent_Timer(1);
    EXPECT_EQ(g.Door(), 0);
    EXPECT_TRUE(g.timers.TimedEvents[1].Active) << "a stopped game leaves the records alone";
}

TEST(TimedEvents, PausingKeepsTheRecordsAndStartingResumesExactlyTheActiveOnes) {
    TimerFixture g;
    // After removing event 2, events 1 and 3 stay active.
    g.Run("CreateTimedEvent 1, \"x\", True\r\nCreateTimedEvent 1, \"x\", True\r\nCreateTimedEvent 1, \"x\", True");
    g.Run("RemoveTimedEvent 2");
    g.game->Services().PauseTimedEvents();
    // Pausing disables every timer, the template included, but leaves the records active.
    for (int i : {0, 1, 2, 3}) EXPECT_FALSE(g.Event(i).Enabled()) << i;
    EXPECT_TRUE(g.timers.TimedEvents[1].Active);
    g.game->Services().StartTimedEvents();
    EXPECT_FALSE(g.Event(0).Enabled());
    EXPECT_TRUE(g.Event(1).Enabled());
    EXPECT_FALSE(g.Event(2).Enabled());
    EXPECT_TRUE(g.Event(3).Enabled());
}

TEST(TimedEvents, AnEventFiresOnItsOwnThroughTheEventLoop) {
    TimerFixture g;
    // A repeating event at 20 ms and a one-shot at 10 ms both run on real timers.
    g.Run("CreateTimedEvent 0.02, \"Door.Value = Door.Value + 1\", True\r\n"
          "CreateTimedEvent 0.01, \"Door.Value = Door.Value + 100\", False");
    // Waits up to 5000 ms for the one-shot's 100 plus at least two repeats.
    EXPECT_TRUE(WaitUntil([&] { return g.Door() >= 102; }, 5000)) << g.Door();
    // Door / 100 == 1 means Door lies between 100 and 199, so the one-shot added its 100 exactly
    // once.
    EXPECT_EQ(g.Door() / 100, 1) << "the one-shot event fired once";
}

TEST(ObjectTimers, ScriptsSetTheirIntervalThroughTheWindow) {
    TimerFixture g;
    g.host.ControlsReferencesMode = ScriptHost::kReferencesAllowed;
    // Both the bare array name and the WindowObject form reach the same timer; the MessageReceived
    // call must not raise a box.
    EXPECT_FALSE(g.Run("TimerObject(0).Interval = 500\r\nWindowObject.TimerObject(0).Enabled = False\r\n"
                       "WindowObject.MessageReceived 1, 2, 3"));
    EXPECT_EQ(g.Messages(), QStringList());
    EXPECT_EQ(g.timers.TimerObject.Item(0).Interval(), 500);
    EXPECT_FALSE(g.timers.TimerObject.Item(0).Enabled());
}

TEST(ObjectTimers, ATickCallsTheNumberedProcedureAndCarriesOutItsRequests) {
    // The procedure named TimerObject2 runs on each tick of element 2. On the second tick, Door
    // reaches 2 and requests a frame change.
    TimerFixture g({"Sub TimerObject2", "  Door.Value = Door.Value + 1", "  If Door.Value = 2 Then GoToFrame \"Hall\", 0, 1",
                    "End Sub"});
    g.WriteFrame("Hall", {});
    TimerControl& timer = g.timers.TimerObject.Load(2);
    timer.SetEnabled(true);
    // Set beforehand so the test can check that an object timer tick does not overwrite it.
    g.host.VBScriptAction().iHotspotNumber = 4;
    g.timers.TimerObject_Timer(2);
    EXPECT_EQ(g.Door(), 1);
    EXPECT_EQ(g.host.VBScriptAction().iHotspotNumber, 4) << "an object timer leaves the hotspot number alone";
    g.timers.TimerObject_Timer(2);
    // The frame request from the procedure is carried out as part of the tick itself.
    EXPECT_EQ(g.game->CurrentFrameName, "Hall");
    // Frames and game resets leave object timers running.
    g.game->ResetAll();
    ASSERT_TRUE(g.timers.TimerObject.Exists(2));
    EXPECT_TRUE(g.timers.TimerObject.Item(2).Enabled());
    EXPECT_EQ(g.Messages(), QStringList());
}

// A missing procedure shows a script error naming TimerObject3 on every tick, and the timer stays
// enabled.
TEST(ObjectTimers, AMissingProcedureFailsEveryTickAndAStoppedGameSwitchesTheTimerOff) {
    TimerFixture g;
    TimerControl& timer = g.timers.TimerObject.Load(3);
    timer.SetEnabled(true);
    for (int tick = 0; tick < 2; ++tick) {
        g.timers.TimerObject_Timer(3);
        const QStringList boxes = g.Messages();
        ASSERT_EQ(boxes.size(), 1) << tick;
        EXPECT_TRUE(boxes[0].startsWith(ScriptErrorBox(""))) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains("TimerObject3")) << boxes[0].toStdString();
        EXPECT_TRUE(timer.Enabled());
    }
    GameFlags().GameStopped = true;
    // With the game stopped, a tick turns the timer off and shows nothing.
    g.timers.TimerObject_Timer(3);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(g.Messages(), QStringList());
}

TEST(ObjectTimers, TimerTwoAtHalfASecondRunsTwiceASecond) {
    TimerFixture g({"Sub TimerObject2", "  Door.Value = Door.Value + 1", "End Sub"});
    g.host.ControlsReferencesMode = ScriptHost::kReferencesAllowed;
    // Loading is the only setup; the script's interval of 50 ms alone is enough for the timer to
    // fire on its own.
    g.timers.TimerObject.Load(2);
    g.Run("TimerObject(2).Interval = 50");
    // Waits up to 5000 ms for two ticks of the procedure.
    EXPECT_TRUE(WaitUntil([&] { return g.Door() >= 2; }, 5000)) << g.Door();
    EXPECT_EQ(g.Messages(), QStringList());
}

} // namespace
} // namespace storyloom::test
