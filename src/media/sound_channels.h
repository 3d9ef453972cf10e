#pragma once

#include "media/sound_channel.h"
#include "platform/media_player.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>

namespace storyloom {

class RecordReader;
class TimerControl;

// All game sound: seven players (MPlayer(1) to MPlayer(7)) and seven
// numbered channels, each served by one player at a time. Frames and hotspot
// actions leave requests on the channels; PlayChannels carries them out, at
// once or as fades that FadeStep advances (from the 100 ms timer
// TimerAudioFade, or from a running transition). A channel that cross-fades
// to a new sound moves to a spare player, so the channel-to-player mapping
// changes as the game goes on. Older projects keep their sounds in the older
// sound-system block, which PlaySoundChannels plays directly.
class SoundChannels {
public:
    static constexpr int kChannelCount = 7;

    // What the channels take from the rest of the player; tests replace it.
    struct Environment {
        std::function<QString(const QString& path)> locateProjectFile;
        std::function<bool(const QString& path)> fileExists;
        std::function<QString()> areasPath;
        std::function<bool()> gameStopped;
        std::function<double()> secondsSinceMidnight;
        // The standard error report with this detail text.
        std::function<void(const QString& detail)> reportError;
    };
    // The player's own: LocateProjectFile, the project's AreasPath, GameStopped, the clock, ReportError.
    static Environment SystemEnvironment();

    using PlayerFactory = std::function<std::unique_ptr<MediaPlayer>()>;

    // Makes the seven players; channel c starts on player c.
    SoundChannels(const PlayerFactory& makePlayer, Environment environment = SystemEnvironment());
    ~SoundChannels();
    SoundChannels(const SoundChannels&) = delete;
    SoundChannels& operator=(const SoundChannels&) = delete;

    // Channel c, 1 to 7 (0 exists and is never used). RuntimeError
    // "Subscript out of range" for any other index.
    SoundChannel& operator[](int c);
    // Player i, 1 to 7; RuntimeError "Subscript out of range" otherwise.
    MediaPlayer& MPlayer(int i);
    // The player serving channel c.
    MediaPlayer& PlayerOfChannel(int c) { return MPlayer((*this)[c].PlayerIndex); }

    // Channel rows of files. A hotspot action stores its row whatever the
    // channel holds; a frame stores its row only when the action that led to
    // it left nothing of the same kind there, and keeps a sound that is
    // already playing. True when the row was stored.
    void StoreActionSettings(int c, const ChannelSettings& settings);
    bool StoreFrameSettings(int c, const ChannelSettings& settings);

    void PlayChannels();
    void FadeStep(double x);
    // One tick of TimerAudioFade.
    void TimerAudioFade_Timer();
    void EnableTimerAudioFade();
    bool TimerAudioFadeEnabled() const;
    // Lets the game window's own TimerAudioFade control (not owned) drive the
    // fades instead of the channels' private one, so that the window's timer
    // is the one that runs; nullptr goes back to the private timer.
    void UseTimerAudioFade(TimerControl* timer);

    void StopAllPlayers();
    void StopAnyWavOrMP3();
    void StopOtherMidi(int c);
    void PlaySoundChannels(RecordReader& file);
    int GetFreePlayer();
    bool IsFilePlaying(const QString& path);

    // Starts a file on a player: stop, load, volume, play count (0 = endless), play.
    static void StartSound(MediaPlayer& player, const QString& path, int playCount, qint32 volume);

    // The audio warning: once until the game reset clears AudioWarningShown,
    // and never while the game is stopped.
    void ReportAudioProblem();

    double FadeDuration = 0;  // seconds
    double FadeStartTime = 0; // seconds since midnight; 0 = the fade clock has not started
    bool AudioWarningShown = false;

private:
    QString FullPath(const QString& soundFile) const;
    void PlayChannel(int c);
    void StartFadingChannel(int c, const QString& path);
    void FadeChannel(SoundChannel& channel, double x);

    Environment environment_;
    std::unique_ptr<TimerControl> ownTimer_;
    QPointer<TimerControl> TimerAudioFade;
    std::array<SoundChannel, kChannelCount + 1> channels_;
    std::array<std::unique_ptr<MediaPlayer>, kChannelCount> players_;
};

} // namespace storyloom
