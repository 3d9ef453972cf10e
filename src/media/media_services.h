#pragma once

#include "core/game_services.h"
#include "core/hotspot_actions.h"
#include "media/sound_channels.h"

namespace storyloom {

class Game;
class Mmedia;
struct MouseEventArgs;

// The sound and video calls of the game window, carried out by the window's
// sound channels and the run's one multimedia wrapper.
class MediaServices : public GameServices {
public:
    MediaServices(Game& game, Mmedia& media, SoundChannels& channels)
        : game_(game), media_(media), channels_(channels) {}

    bool StoreFrameChannelRow(int channel, const ChannelSettings& row) override;
    void SetFadeDuration(double seconds) override;
    void StopAnyWavOrMP3() override;
    void StopChannelPlayer(int channel) override;
    bool IsFilePlaying(const QString& path) override;
    void StartChannelSound(int channel, const QString& path, int playCount, double volume) override;
    void PlaySoundChannels(const QString& chnPath) override;
    void PlayChannels() override;
    void EnableTimerAudioFade() override;
    void FadeStep(double progress) override;
    void StopAllPlayers() override;
    void ClearAudioWarning() override;

    void PlayMovieWithStop(const FrameVideo& video) override;
    void StopMovie() override;
    void CloseMovie() override;
    QString MovieStatus() override;

private:
    Game& game_;
    Mmedia& media_;
    SoundChannels& channels_;
};

// The sound part of a hotspot action.
class MediaActionServices : public ActionServices {
public:
    explicit MediaActionServices(SoundChannels& channels) : channels_(channels) {}

    bool IsChannelPlayerPlaying(int channel) const override;
    void StoreActionChannelRow(int channel, const ChannelSettings& row) override;
    void PlaySoundChannels(RecordReader& file) override;

private:
    SoundChannels& channels_;
};

// Gives the game window its seven sound players (made by `makePlayer`, the
// real ones when it is empty), connects TimerAudioFade and the animated
// pictures' mouse and drop handlers, lets videos find the window's picture
// boxes, and puts both services in place behind the window's others.
void InstallMediaServices(Game& game, const SoundChannels::PlayerFactory& makePlayer = {});

// The sound channels of the window, or nullptr before InstallMediaServices.
SoundChannels* SoundChannelsOf(Game& game);

// The handlers of the animated pictures: a press on AniGifBox(Index) counts
// as a click on hotspot Index, the pointer moving over it as over a hotspot,
// and an inventory item dropped on AniGif(Index) runs the hotspot's item
// action with the drop point taken relative to the picture.
void AniGifBox_MouseDown(Game& game, qint16 Index, const MouseEventArgs& args);
void AniGifBox_MouseMove(Game& game);
void AniGif_DragDrop(Game& game, qint16 Index, VisualControl& source, double x, double y);

} // namespace storyloom
