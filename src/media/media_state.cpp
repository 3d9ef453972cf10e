/*
 * Builds the JSON for the autoplay dump's media sections: SoundsState reads channel players 1 to
 * kChannelCount in order, and VideoState reports the wrapper's movie mode in lower case.
 */
#include "media/media_state.h"

#include "media/mmedia.h"
#include "media/sound_channels.h"

namespace storyloom {

QJsonArray SoundsState(SoundChannels& channels) {
    QJsonArray players;
    for (int i = 1; i <= SoundChannels::kChannelCount; ++i) {
        const MediaPlayer& player = channels.MPlayer(i);
        players.append(QJsonObject{{"file", player.FileName()},
                                   {"playing", player.PlayState() == MediaPlayer::kPlaying},
                                   {"volume", player.Volume()},
                                   {"loops", player.PlayCount() == 0}});
    }
    return players;
}

QJsonObject VideoState(Mmedia& media) { return {{"status", media.Status().toLower()}}; }

} // namespace storyloom
