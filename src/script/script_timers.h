#pragma once

#include "core/game_services.h"
#include "platform/ui/control_array.h"
#include "platform/ui/timer_control.h"
#include "platform/vbscript/variant.h"

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace storyloom {

class Game;
class ScriptHost;
namespace vbs {
class MemberTable;
}

// The script timers of the game window. Timed events (`TimedEvent`, made by
// Action.CreateTimedEvent) run a piece of script once or repeatedly and
// belong to the frame they were made in: every frame opening removes them.
// Object timers (`TimerObject`) are given an interval by scripts and call
// the project procedure "TimerObject" + index; frames and game resets leave
// them alone.
class ScriptTimers : public QObject {
public:
    struct TimedEventRecord {
        bool Active = false;        // the event may fire
        bool RepeatForever = false; // fire again after each run instead of once
        QString Code;
    };

    explicit ScriptTimers(Game& game);
    ~ScriptTimers() override;

    // The timers of `game`, made on first use (owned by the window).
    static ScriptTimers& Of(Game& game);

    // Back to the single unused record 0 and the template timer, stopped.
    void ResetTimedEvents();
    // Starts every active event that is not running yet.
    void StartTimedEvents();
    // Stops every event timer; the records stay, so starting resumes them.
    void PauseTimedEvents();

    void TimedEvent_Timer(int Index);
    void TimerObject_Timer(int Index);

    // Action.CreateTimedEvent: the new event's index, or 0 when nothing was
    // made (the failure has been reported). The event waits for the next
    // StartTimedEvents.
    qint16 CreateTimedEvent(const vbs::Variant& Duration, const QString& sCode, bool bRepeatForever);
    // Action.RemoveTimedEvent: the event stops for good; its timer stays loaded.
    void RemoveTimedEvent(qint16 Index);

    ControlArray<TimerControl> TimedEvent;
    std::vector<TimedEventRecord> TimedEvents; // indexed like TimedEvent
    ControlArray<TimerControl> TimerObject;

private:
    void StopTimedEvent(int Index);
    ScriptHost& Host() const;

    Game& game_;
};

// The timed-event calls of the game window, carried out by its script timers.
class TimedEventServices : public GameServices {
public:
    explicit TimedEventServices(ScriptTimers& timers) : timers_(timers) {}

    void ResetTimedEvents() override { timers_.ResetTimedEvents(); }
    void StartTimedEvents() override { timers_.StartTimedEvents(); }
    void PauseTimedEvents() override { timers_.PauseTimedEvents(); }

private:
    ScriptTimers& timers_;
};

// Makes the window's script timers and appends their services to its chain.
void InstallTimedEventServices(Game& game);

// Action's CreateTimedEvent and RemoveTimedEvent.
void AddTimedEventMethods(vbs::MemberTable& table);

} // namespace storyloom
