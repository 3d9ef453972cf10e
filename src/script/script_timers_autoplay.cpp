// The autoplay mode's view of the script timers: the timed events of the
// frame ("timed_events": index, active, repeat, enabled, interval, code)
// and the object timers ("timer_objects": index, enabled, interval).
#include "autoplay/state_dump.h"
#include "core/game.h"
#include "script/script_timers.h"

#include <QJsonArray>
#include <QJsonObject>

namespace storyloom {

namespace {

// The section is registered during static initialisation. The stored flag exists only to force
// that call.
const bool timedEventsRegistered = RegisterDumpSection(QStringLiteral("timed_events"), [] {
    QJsonArray events;
    Game* game = Game::Instance();
    // Without a loaded window the section is an empty array, and no timers are created just to be
    // dumped.
    if (!game || game->IsUnloaded()) return QJsonValue(events);
    ScriptTimers& timers = ScriptTimers::Of(*game);
    for (int index : timers.TimedEvent.Indices()) {
        // The template element is never listed.
        if (index == 0) continue;
        const TimerControl& timer = timers.TimedEvent.Item(index);
        // An element that has no record is dumped as inactive, not repeating and with empty code.
        const ScriptTimers::TimedEventRecord record =
            index < int(timers.TimedEvents.size()) ? timers.TimedEvents[index] : ScriptTimers::TimedEventRecord{};
        events.append(QJsonObject{{"index", index},
                                  {"active", record.Active},
                                  {"repeat", record.RepeatForever},
                                  {"enabled", timer.Enabled()},
                                  {"interval", timer.Interval()},
                                  {"code", record.Code}});
    }
    return QJsonValue(events);
});

// Object timers have no records, so only the timer's own state is shown.
const bool timerObjectsRegistered = RegisterDumpSection(QStringLiteral("timer_objects"), [] {
    QJsonArray list;
    Game* game = Game::Instance();
    if (!game || game->IsUnloaded()) return QJsonValue(list);
    ScriptTimers& timers = ScriptTimers::Of(*game);
    // Unlike timed events, element 0 of the object timers is included.
    for (int index : timers.TimerObject.Indices()) {
        const TimerControl& timer = timers.TimerObject.Item(index);
        list.append(QJsonObject{{"index", index}, {"enabled", timer.Enabled()}, {"interval", timer.Interval()}});
    }
    return QJsonValue(list);
});

} // namespace

} // namespace storyloom
