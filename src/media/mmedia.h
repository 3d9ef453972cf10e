#pragma once

#include "platform/mci_interpreter.h"

#include <QString>
#include <functional>

namespace storyloom {

// The multimedia wrapper: every operation builds one command string and
// sends it to the command interpreter. The game uses one instance for the
// whole run, above all to play a video inside one of its windows
// (PlayMovie), ask whether it still plays (Status) and stop it (StopMovie).
// The MIDI and wave operations are there for completeness; the game's own
// sounds go through the sound channels. Nothing here reports errors: a
// refused command simply has no effect, and a failed question has an empty
// reply (0 for numbers).
class Mmedia {
public:
    // What the wrapper takes from its surroundings; tests replace it.
    struct Environment {
        std::function<int()> minuteOfHour;     // 0 to 59
        std::function<double()> freshRandom;   // in [0, 1), from a generator seeded anew from the clock
        std::function<bool(const QString&)> fileExists;
        std::function<void()> processEvents;   // lets pending window events run once
    };
    static Environment SystemEnvironment();

    explicit Mmedia(MciInterpreter& mci, Environment environment = SystemEnvironment());

    // The instance of the run, on the Qt interpreter, created at first use.
    static Mmedia& Instance();
    // Sends the instance's commands elsewhere (tests); nullptr restores the Qt interpreter.
    static void UseInterpreter(MciInterpreter* mci);

    void mmOpen(const QString& sthefile);
    void mmOpenWave(const QString& sthefile);
    void mmClose();
    void mmPause();
    void mmPlay();
    void mmStop();
    void mmSeek(float nPosition);

    float Length();
    float Position();
    void SetPosition(float nPosition) { mmSeek(nPosition); }
    QString Status();
    bool Wait() const { return wait_; }
    void SetWait(bool bWaitValue) { wait_ = bWaitValue; }
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& sthefile) { mmOpen(sthefile); }

    void StopMovie();
    // Plays a video as a child of the window numbered `where` (its hWnd):
    // at its natural size in the top-left corner, or stretched into the
    // rectangle (pixels) when bStretched. Returns while the video plays.
    void PlayMovie(const QString& sthefile, qint64 where, bool bStretched, qint32 lLeft, qint32 lTop,
                   qint32 lWidth, qint32 lHeight);

    // The alias of the device opened last ("" when none).
    const QString& Alias() const { return alias_; }

private:
    void Open(const QString& sthefile, const QString& deviceType);
    QString Send(const QString& command);
    float Number(const QString& command);

    MciInterpreter* mci_;
    Environment environment_;
    QString alias_;
    QString fileName_;
    bool wait_ = false;
};

} // namespace storyloom
