#pragma once

#include <QString>
#include <QtGlobal>

namespace storyloom {

class RecordReader;

// One of the seven sound channels: the player that serves it and the request
// left on it by a frame or a hotspot action until it is carried out.
struct SoundChannel {
    // Values of Request.
    static constexpr qint16 kStop = 3;
    static constexpr qint16 kChangeVolume = 4;

    qint16 Request = 0;      // kStop, kChangeVolume; anything else asks nothing of the current sound
    QString SoundFile;       // to start on the channel, relative to AreasPath; "" = none
    bool Fade = false;       // carry the request out as a fade instead of at once
    bool Loop = false;       // the new sound repeats without end
    qint16 PlayerIndex = 0;  // the player (1 to 7) serving the channel
    qint16 PreviousPlayerIndex = 0; // during a cross-fade, the player still sounding the old sound
    double OldVolume = 0;    // volume before the request (0 to 10)
    double TargetVolume = 0; // requested volume (0 to 10)
    bool KeepIfPlaying = false; // at once: leave the file alone when some player already plays it
};

// The five values of one channel row of a frame or action file.
struct ChannelSettings {
    qint16 request = 0;
    bool fade = false;
    bool loop = false;
    double volume = 0;
    QString fileName;
};

// Reads one channel row of `valuesPerRow` values (at most 5, in the order
// request, fade, loop, volume, file name); the values a shorter row lacks
// are kept from `previous`, the row before it.
ChannelSettings ReadChannelSettings(RecordReader& reader, int valuesPerRow, const ChannelSettings& previous);

// Volume 0 to 10 of the project files to the players' hundredths of a
// decibel: 10 is full volume, every step 4 dB quieter. Throws RuntimeError
// "Overflow" when the result leaves the 32-bit range.
qint32 VolumeToPlayer(double v);

} // namespace storyloom
