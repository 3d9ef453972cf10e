/*
 * The window's two script timer arrays live here: timed events, each with a record of its code,
 * and object timers that call project procedures. A tick of either array reaches the script host,
 * which resets the Action module, runs the script and applies the outcome. The TimedEvents records
 * are indexed like the TimedEvent elements, and element 0 of both is an unused template. The
 * Action methods and the window's service chain reach these timers only through ScriptTimers::Of,
 * which creates them on first use.
 */
#include "script/script_timers.h"

#include "core/game.h"
#include "core/game_flags.h"
#include "platform/dialogs.h"
#include "platform/runtime_error.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/native_object.h"
#include "project/procedure_guard.h"
#include "script/method_report.h"
#include "script/script_host.h"
#include "script/vbscript_action_module.h"

#include <cmath>
#include <limits>

namespace storyloom {

namespace {

constexpr char kObjectName[] = "ScriptTimers";

// Timer controls belong to the window like its other controls, so that
// scripts reaching the window find them by name.
TimerControl* NewTimer(Game& game, const char* name, bool enabled) {
    auto* timer = new TimerControl(QString::fromLatin1(name), &game);
    timer->SetInterval(0);
    timer->SetEnabled(enabled);
    return timer;
}

} // namespace

// Record 0 is made here so that TimedEvents lines up with the template element 0 of TimedEvent.
ScriptTimers::ScriptTimers(Game& game)
    : QObject(&game),
      TimedEvent(NewTimer(game, "TimedEvent", false)),
      TimedEvents(1),
      TimerObject(NewTimer(game, "TimerObject", true)),
      game_(game) {
    setObjectName(QString::fromLatin1(kObjectName));
    // Elements loaded later are copies of element 0 and share its handler.
    TimedEvent.Item(0).onTimer = [this](TimerControl& timer) { TimedEvent_Timer(timer.Index()); };
    TimerObject.Item(0).onTimer = [this](TimerControl& timer) { TimerObject_Timer(timer.Index()); };
}

ScriptTimers::~ScriptTimers() = default;

ScriptTimers& ScriptTimers::Of(Game& game) {
    // The lookup matches the objectName set in the constructor, so any later call returns the same
    // instance.
    if (auto* timers = game.findChild<ScriptTimers*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly))
        return *timers;
    return *new ScriptTimers(game);
}

ScriptHost& ScriptTimers::Host() const { return ScriptHost::Of(game_); }

void ScriptTimers::ResetTimedEvents() {
    // Drops every record and leaves one default record, which is inactive and has empty code, for
    // the template.
    TimedEvents.assign(1, TimedEventRecord{});
    TimedEvent.UnloadAbove(0);
    TimerControl& element0 = TimedEvent.Item(0);
    element0.SetEnabled(false);
    element0.SetInterval(0);
}

void ScriptTimers::StartTimedEvents() {
    for (int index : TimedEvent.Indices()) {
        // The template, elements with no record and events that are stopped are all left alone.
        if (index == 0 || index >= int(TimedEvents.size()) || !TimedEvents[index].Active) continue;
        TimerControl& timer = TimedEvent.Item(index);
        if (!timer.Enabled()) timer.SetEnabled(true);
    }
}

void ScriptTimers::PauseTimedEvents() {
    for (int index : TimedEvent.Indices()) TimedEvent.Item(index).SetEnabled(false);
}

void ScriptTimers::StopTimedEvent(int Index) {
    // The records may be shorter than the array, so the index is checked before the record is
    // marked.
    if (Index < int(TimedEvents.size())) TimedEvents[Index].Active = false;
    if (TimerControl* timer = TimedEvent.Find(Index)) {
        timer->SetEnabled(false);
        timer->SetInterval(0);
    }
}

void ScriptTimers::TimedEvent_Timer(int Index) {
    // Ticks that arrive while the game is stopped are ignored, and the event keeps its state.
    if (GameFlags().GameStopped) return;
    if (Index == 0 || Index >= int(TimedEvents.size())) return;
    // The script may create or remove events, and a frame it opens removes
    // them all: take what is needed now and look the event up again after.
    const TimedEventRecord record = TimedEvents[Index];
    // An event with empty code never runs, but a repeating one stays active.
    if (!record.Active || record.Code.isEmpty()) return;
    // A one-shot event ends before its code runs, so that a script that
    // lets events through cannot make it fire twice.
    if (!record.RepeatForever) StopTimedEvent(Index);
    ScriptHost& host = Host();
    host.VBScriptAction().ResetModule();
    host.VBScriptAction().iHotspotNumber = 0;
    // A failing event would fail again at every tick: it never fires again.
    if (host.ExecuteVBScript(record.Code, true)) StopTimedEvent(Index);
    host.ApplyScriptOutcome();
}

void ScriptTimers::TimerObject_Timer(int Index) {
    // Unlike a timed event, an object timer is switched off when the game is stopped. It stays off
    // until a script enables it again.
    if (GameFlags().GameStopped) {
        if (TimerControl* timer = TimerObject.Find(Index)) timer->SetEnabled(false);
        return;
    }
    RunGuarded(
        [&] {
            ScriptHost& host = Host();
            host.VBScriptAction().ResetModule();
            // The procedure is called by name, for example TimerObject3 for index 3.
            host.ExecuteVBScript(QStringLiteral("TimerObject") + QString::number(Index), true);
            host.ApplyScriptOutcome();
        },
        [&](const RuntimeError& error) {
            ShowMessage(MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error Executing VBScript Code"),
                        QStringLiteral("Unable to execute the procedure named TimerObject") + QString::number(Index) +
                            QStringLiteral(". ") + error.description());
            // Disabling the timer keeps the same error message from appearing at every tick.
            if (TimerControl* timer = TimerObject.Find(Index)) timer->SetEnabled(false);
        });
}

qint16 ScriptTimers::CreateTimedEvent(const vbs::Variant& Duration, const QString& sCode, bool bRepeatForever) {
    int newIndex = 0;
    qint16 created = 0;
    Reported([&] { return QStringLiteral(" Unable to create the timed event #") + QString::number(newIndex) +
                             QStringLiteral(". "); },
                [&] {
                    // Duration is converted inside Reported, so a value that cannot be converted
                    // is reported as a failure to create the event.
                    const double seconds = vbs::ToDouble(Duration);
                    // Durations above 65 seconds make nothing, and 0 is returned.
                    if (seconds > 65) return;
                    // New events always go after the highest loaded index. Indices that were freed
                    // are not reused.
                    newIndex = TimedEvent.UBound() + 1;
                    TimerControl& timer = TimedEvent.Load(newIndex);
                    // It waits for the next StartTimedEvents, whatever element 0 is doing.
                    timer.SetEnabled(false);
                    TimedEvents.resize(newIndex + 1);
                    const double milliseconds = vbs::RoundHalfEven(seconds * 1000);
                    // Intervals must fit a qint16. For example, 2.5 s becomes 2500 ms, but 40 s
                    // becomes 40000 ms and raises Overflow. At that point the element is already
                    // loaded and its record is the default inactive one.
                    if (!(milliseconds >= std::numeric_limits<qint16>::min() &&
                          milliseconds <= std::numeric_limits<qint16>::max()))
                        throw RuntimeError(RuntimeError::Overflow);
                    timer.SetInterval(int(milliseconds));
                    TimedEvents[newIndex] = {true, bRepeatForever, sCode};
                    created = qint16(newIndex);
                });
    return created;
}

void ScriptTimers::RemoveTimedEvent(qint16 Index) {
    Reported([&] { return QStringLiteral(" Unable to remove the timed event #") + QString::number(Index) +
                             QStringLiteral(". "); },
                [&] {
                    // Index 0 and indices above the loaded range are ignored. A negative index, or
                    // one without a record, raises SubscriptOutOfRange.
                    if (Index == 0 || Index > TimedEvent.UBound()) return;
                    if (Index < 0 || Index >= qint16(TimedEvents.size()))
                        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
                    TimedEvents[Index].Active = false;
                    TimedEvent.Item(Index).SetEnabled(false);
                });
}

void AddTimedEventMethods(vbs::MemberTable& t) {
    using vbs::Args;
    using vbs::Object;
    using vbs::Variant;
    // The Action object the script called is used to find its game window, and from that the
    // window's timers.
    auto timers = [](Object& self) -> ScriptTimers& {
        return ScriptTimers::Of(VBScriptActionModule::GameWindowOf(self));
    };
    t.Method(QStringLiteral("CreateTimedEvent"), 3, 3, [timers](Object& self, Args args) {
        // The code and repeat arguments are converted before the call, outside the reporting
        // wrapper. The duration is passed unconverted.
        const QString code = vbs::ToString(args[1]);
        const bool repeat = vbs::ToBoolean(args[2]);
        return Variant::Integer(timers(self).CreateTimedEvent(args[0], code, repeat));
    });
    t.Method(QStringLiteral("RemoveTimedEvent"), 1, 1, [timers](Object& self, Args args) {
        // The index is converted before RemoveTimedEvent, so a conversion error is not reported as
        // a failure to remove the event.
        timers(self).RemoveTimedEvent(vbs::ToInteger(args[0]));
        return Variant();
    });
}

namespace {

// Owns the services for as long as the window lives.
class TimedEventServicesHolder : public QObject {
public:
    TimedEventServicesHolder(Game& game, ScriptTimers& timers) : QObject(&game), services(timers) {}
    TimedEventServices services;
};

} // namespace

void InstallTimedEventServices(Game& game) {
    // Of creates the timers here if they do not exist yet.
    auto* holder = new TimedEventServicesHolder(game, ScriptTimers::Of(game));
    game.Services().Append(&holder->services);
}

} // namespace storyloom
