#pragma once

#include "media/sound_channel.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace storyloom {

class RecordReader;

// The frame file (FramesPath + name + ".fme"): background, frame sounds,
// timer, video, frame script and sound channel rows. Newer editors appended
// groups of items; a file that ends before a group leaves that group and
// every later one at the values below.
struct FrameFile {
    qint16 BackgroundKind = 0;
    QString BackgroundValue;
    bool BackgroundTiled = false;
    bool restartFrameSound = false;
    QString frameSound; // in AreasPath
    bool timerEnabled = false;
    double timerSeconds = 0;
    QString timerTarget; // a frame name or "[last visited frame]"
    QString videoFile;   // in FramesPath

    bool stopAllSounds = false;
    bool stopSecondSound = false;
    QString secondSound; // in FramesPath, played once

    bool videoNaturalSize = false;
    bool videoInCutSceneArea = false;
    qint32 videoLeft = 0, videoTop = 0, videoWidth = 0, videoHeight = 0; // pixels

    bool frameSoundLoops = true;

    // Game-wide: a file that ends before them keeps the previous frame's.
    std::optional<bool> TimerWithTransition;
    std::optional<qint32> TimerTransitionDuration; // milliseconds
    std::optional<qint16> TimerTransitionNumber;

    bool scriptEnabled = false;
    QString script; // quotes already given back

    double fadeMilliseconds = 0;
    int channelRows = 0;

    bool videoBeforeFrame = false;
};

// Reads the frame file from its start into `frame`, value by value, so that
// what was read before a failure stays in it. Each channel row is handed to
// `onChannelRow` (channel 1, 2, ...) as soon as it is read. Throws
// RuntimeError when the file is cut short inside a group or holds an item of
// the wrong type.
void ReadFrameFile(RecordReader& reader, FrameFile& frame,
                   const std::function<void(int channel, const ChannelSettings& row)>& onChannelRow = {});

} // namespace storyloom
