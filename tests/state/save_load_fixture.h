#pragma once

#include "core/game_fixture.h"
#include "state/frm_load_game.h"
#include "state/game_snapshot.h"

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>
#include <ostream>

namespace storyloom::test {

// The window's services, with the pause of the timed events recorded too.
class SaveLoadServices : public RecordingServices {
public:
    void PauseTimedEvents() override { calls << "PauseTimedEvents"; }
};

// A message box as the player showed it.
struct Box {
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    QString title;
    QString text;
    bool operator==(const Box&) const = default;
};
void PrintTo(const Box& box, std::ostream* out);
// The one box shown so far (an empty Box, and a failure, when there were
// none or several).
Box OnlyBox(const ScriptedDialogs& dialogs);

// A game window on a tiny project ("Demo", frames Start, Cave and
// CaveEntrance, variables Door and Lamp and the variant Name), with
// English texts, a per-user data folder of its own, an inventory that is a
// list of names, load pauses that only count, and the hooks and the data
// folder put back afterwards.
struct SaveLoadFixture : GameFixture {
    SaveLoadFixture();
    ~SaveLoadFixture();

    // A saved game written by hand, one item a line, dated `time` when given.
    void WriteSave(const QString& name, const std::vector<RecordValue>& items, const QDateTime& time = {});
    void SetTime(const QString& file, const QDateTime& time);

    SaveLoadServices saveServices;
    QStringList inventory;
    bool objectTimerRunning = false;
    int pauses = 0;
    // The screen pointer at each pause.
    QList<int> pointersAtPauses;
    QTemporaryDir dataHome;

private:
    QByteArray previousDataHome_;
    SavedGameHooks previousHooks_;
    LoadPause previousPause_;
};

} // namespace storyloom::test
