#pragma once

#include <QString>
#include <functional>

namespace storyloom {

// Finding the files of a game distributed on several CDs. Every disc holds
// "Data\<GameTitle>\Frames" and "Data\<GameTitle>\Areas" with the media under
// their numbered alternate extensions where they have one.

// The letter of a CD-ROM drive: the last one among A to V, "d" when there
// is none.
QString FindCdDrive();

// The player's CD drive, kept across runs in the setting "DriveLetter".
QString StoredDriveLetter(const QString& defaultLetter);
void StoreDriveLetter(const QString& letter);

// Given the full hard-disk path of a missing file, the path to open it
// from: the file of the same name in the disc's Frames or Areas folder when
// the drive holds it, else the disc and folder the index names, asking the
// player to insert that disc until it is there or the game is stopped. Paths
// of games that do not run from CDs, and files the index does not know, come
// back unchanged (known to no disc: with their alternate extension).
QString FindFileOnCd(const QString& path);

// What a disc request does to the running game; the game window fills these
// in while it exists (an empty one is skipped).
struct GameTimerStates {
    bool Timer1 = false;
    bool TimerMessageBox = false;
};
struct CdRequestGameHooks {
    // Whether the frame timer and the message timer are running.
    std::function<GameTimerStates()> NoteTimers;
    // Stops everything that moves: timers, timed events, video, sounds, open
    // record files.
    std::function<void()> HaltEverything;
    // The whole stop routine of a game that cannot go on.
    std::function<void()> StopEverything;
    // Gives the timers their noted states back and restarts the timed events.
    std::function<void(const GameTimerStates&)> ResumeTimers;
};
CdRequestGameHooks& CdRequestHooks();

// Makes the player able to run games from CDs: the index is read at
// start-up, missing media are looked for on the discs, and drive letters
// in paths reach the folders that stand for the drives.
void InstallMultiCd();

} // namespace storyloom
