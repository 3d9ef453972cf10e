#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace storyloom {

class Mmedia;
class SoundChannels;

// The state of the game's media for the autoplay dump, so that authors and
// tests can check what sounds and what plays.

// One entry per player MPlayer(1) to MPlayer(7), in order:
// {"file": the file loaded, "playing": bool, "volume": hundredths of a
// decibel, "loops": true when the file repeats without end}.
QJsonArray SoundsState(SoundChannels& channels);

// {"status": the movie's status, lower-cased ("playing", "stopped", "" when no video is open)}.
QJsonObject VideoState(Mmedia& media);

} // namespace storyloom
