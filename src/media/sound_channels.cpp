#include "media/sound_channels.h"

#include "core/game_flags.h"
#include "platform/dialogs.h"
#include "platform/file_lookup.h"
#include "platform/runtime_error.h"
#include "platform/ui/timer_control.h"
#include "project/error_report.h"
#include "project/locate_project_file.h"
#include "project/project_paths.h"
#include "project/record_reader.h"

#include <QStringList>
#include <QTime>

namespace storyloom {

namespace {

constexpr int kFadeTickMs = 100;

const QString kAudioProblemTitle = QStringLiteral("AUDIO PROBLEM");
const QString kAudioProblemText = QStringLiteral(
    "WARNING: Another program may be using the audio hardware resources, an audio file may be damaged, or your "
    "audio drivers may be unable to play at the same time an audio file and the audio track of a video file. "
    "Although this error can be safely ignored, it may result in some sound files not being played. It is "
    "recommended that you close all the other Windows applications that are running, and that you restart the "
    "program.\r\n\r\nThis message will not reappear until you restart the program.");

// Only one MIDI file can sound at a time; these names tell them apart.
bool IsMidiName(const QString& name) { return name.size() > 4 && name.right(3).toLower() == "mid"; }

bool IsWaveLikeName(const QString& name) {
    static const QStringList kinds = {"wav", "mp3", "wma"};
    return name.size() > 4 && kinds.contains(name.right(3).toLower());
}

// The repeat value of the older sound block: 0 (in whatever form the editor
// wrote it) plays once, anything else repeats.
bool IsZero(const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty() || text.compare("#FALSE#", Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number == 0;
}

// A channel whose request has been carried out waits for the next one.
void ClearRequest(SoundChannel& channel) {
    channel.Request = 0;
    channel.SoundFile.clear();
    channel.PreviousPlayerIndex = 0;
}

} // namespace

SoundChannels::Environment SoundChannels::SystemEnvironment() {
    return {
        [](const QString& path) { return LocateProjectFile(path); },
        [](const QString& path) { return FileExists(path); },
        [] { return ProjectPaths().AreasPath; },
        [] { return GameFlags().GameStopped; },
        [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; },
        [](const QString& detail) { ReportError(detail); },
    };
}

SoundChannels::SoundChannels(const PlayerFactory& makePlayer, Environment environment)
    : environment_(std::move(environment)) {
    for (int i = 0; i < kChannelCount; ++i) {
        players_[i] = makePlayer();
        // A file that turns out to be unplayable is an audio problem like any other.
        players_[i]->SetEvents({{}, [this](const QString&) { ReportAudioProblem(); }});
        channels_[i + 1].PlayerIndex = qint16(i + 1);
    }
    ownTimer_ = std::make_unique<TimerControl>(QStringLiteral("TimerAudioFade"), nullptr);
    ownTimer_->SetEnabled(false);
    ownTimer_->SetInterval(kFadeTickMs);
    UseTimerAudioFade(nullptr);
}

SoundChannels::~SoundChannels() {
    // The window's timer may outlive the channels: it must not call them any more.
    if (TimerAudioFade && TimerAudioFade != ownTimer_.get()) {
        TimerAudioFade->SetEnabled(false);
        TimerAudioFade->onTimer = nullptr;
    }
}

void SoundChannels::UseTimerAudioFade(TimerControl* timer) {
    if (TimerAudioFade) {
        TimerAudioFade->SetEnabled(false);
        TimerAudioFade->onTimer = nullptr;
    }
    TimerAudioFade = timer ? timer : ownTimer_.get();
    TimerAudioFade->SetInterval(kFadeTickMs);
    TimerAudioFade->onTimer = [this](TimerControl&) { TimerAudioFade_Timer(); };
}

bool SoundChannels::TimerAudioFadeEnabled() const { return TimerAudioFade->Enabled(); }

SoundChannel& SoundChannels::operator[](int c) {
    if (c < 0 || c > kChannelCount) throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    return channels_[c];
}

MediaPlayer& SoundChannels::MPlayer(int i) {
    if (i < 1 || i > kChannelCount) throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    return *players_[i - 1];
}

void SoundChannels::StoreActionSettings(int c, const ChannelSettings& settings) {
    SoundChannel& channel = (*this)[c];
    channel.Request = settings.request;
    channel.Fade = settings.fade;
    channel.Loop = settings.loop;
    channel.OldVolume = channel.TargetVolume;
    channel.TargetVolume = settings.volume;
    channel.SoundFile = settings.fileName;
    channel.KeepIfPlaying = false;
}

bool SoundChannels::StoreFrameSettings(int c, const ChannelSettings& settings) {
    const SoundChannel& channel = (*this)[c];
    const bool requestFree = settings.request > 1 && channel.Request < 2;
    const bool fileFree = !settings.fileName.isEmpty() && channel.SoundFile.isEmpty();
    if (!requestFree && !fileFree) return false;
    StoreActionSettings(c, settings);
    (*this)[c].KeepIfPlaying = true;
    return true;
}

QString SoundChannels::FullPath(const QString& soundFile) const {
    return environment_.locateProjectFile(environment_.areasPath() + soundFile);
}

void SoundChannels::StartSound(MediaPlayer& player, const QString& path, int playCount, qint32 volume) {
    player.Stop();
    player.SetFileName(path);
    player.SetVolume(volume);
    player.SetPlayCount(playCount);
    player.Play();
}

void SoundChannels::PlayChannels() {
    try {
        for (int c = 1; c <= kChannelCount; ++c) PlayChannel(c);
        FadeStartTime = 0;
    } catch (const std::exception&) {
        // The channels after the failing one keep their requests.
        ReportAudioProblem();
    }
}

void SoundChannels::PlayChannel(int c) {
    SoundChannel& channel = channels_[c];
    MediaPlayer& player = MPlayer(channel.PlayerIndex);
    if (channel.Fade) {
        // Request and Fade stay: the fade carries them out.
        const QString path = channel.SoundFile.isEmpty() ? QString() : FullPath(channel.SoundFile);
        if (!path.isEmpty() && environment_.fileExists(path)) StartFadingChannel(c, path);
        else channel.SoundFile.clear();
        return;
    }
    if (channel.Request == SoundChannel::kStop) player.Stop();
    if (!channel.SoundFile.isEmpty()) {
        const QString path = FullPath(channel.SoundFile);
        if (!environment_.fileExists(path)) {
            channel.SoundFile.clear();
        } else if (!(channel.KeepIfPlaying && IsFilePlaying(path))) {
            StopOtherMidi(c);
            StartSound(player, path, channel.Loop ? 0 : 1, VolumeToPlayer(channel.TargetVolume));
        }
    }
    if (channel.Request == SoundChannel::kChangeVolume) player.SetVolume(VolumeToPlayer(channel.TargetVolume));
    ClearRequest(channel);
}

// The new sound starts silent. When the channel's player is busy with the old
// sound and a spare player is free, the new sound goes to the spare one and
// the old one fades out where it is; the channel that used the spare player
// takes over the old player in exchange.
void SoundChannels::StartFadingChannel(int c, const QString& path) {
    SoundChannel& channel = channels_[c];
    StopOtherMidi(c);
    const int playCount = channel.Loop ? 0 : 1;
    const qint32 silent = VolumeToPlayer(0);
    if (MPlayer(channel.PlayerIndex).PlayState() == MediaPlayer::kPlaying) {
        const int spare = GetFreePlayer();
        if (spare != -1) {
            channel.PreviousPlayerIndex = channel.PlayerIndex;
            channel.PlayerIndex = qint16(spare);
            StartSound(MPlayer(spare), path, playCount, silent);
            for (int j = 1; j <= kChannelCount; ++j)
                if (j != c && channels_[j].PlayerIndex == spare) channels_[j].PlayerIndex = channel.PreviousPlayerIndex;
            return;
        }
    }
    channel.PreviousPlayerIndex = 0;
    StartSound(MPlayer(channel.PlayerIndex), path, playCount, silent);
}

void SoundChannels::FadeStep(double x) {
    bool pending = false;
    bool failed = false;
    for (int c = 1; c <= kChannelCount; ++c) {
        SoundChannel& channel = channels_[c];
        if (channel.Fade) {
            pending = true;
            try {
                FadeChannel(channel, x);
            } catch (const std::exception&) {
                // The channel's bookkeeping still moves on, so that a player
                // refusing a volume cannot keep a fade pending for ever.
                failed = true;
            }
            if (x >= 1) channel.Fade = false;
        }
        if (!channel.Fade && x >= 1) ClearRequest(channel);
    }
    if (failed) ReportAudioProblem();
    if (x < 1 && pending) return;
    TimerAudioFade->SetEnabled(false);
}

void SoundChannels::FadeChannel(SoundChannel& channel, double x) {
    MediaPlayer& player = MPlayer(channel.PlayerIndex);
    const bool newSound = !channel.SoundFile.isEmpty();
    if (x >= 1) {
        // A stop request with a new sound meant the old sound, which the
        // cross-fade has just faded out; the new sound keeps playing.
        if (channel.Request == SoundChannel::kStop && !newSound) player.Stop();
        if (channel.Request == SoundChannel::kChangeVolume) player.SetVolume(VolumeToPlayer(channel.TargetVolume));
        if (newSound) {
            player.SetVolume(VolumeToPlayer(channel.TargetVolume));
            if (channel.PreviousPlayerIndex != 0) MPlayer(channel.PreviousPlayerIndex).Stop();
        }
        return;
    }
    if (channel.Request == SoundChannel::kStop) player.SetVolume(VolumeToPlayer((1 - x) * channel.OldVolume));
    if (channel.Request == SoundChannel::kChangeVolume)
        player.SetVolume(VolumeToPlayer(channel.OldVolume + x * (channel.TargetVolume - channel.OldVolume)));
    if (newSound) {
        player.SetVolume(VolumeToPlayer(x * channel.TargetVolume));
        if (channel.PreviousPlayerIndex != 0)
            MPlayer(channel.PreviousPlayerIndex).SetVolume(VolumeToPlayer((1 - x) * channel.OldVolume));
    }
}

// Time-based: each tick computes the volumes from the time elapsed since the
// first tick, so a late tick shortens no fade.
void SoundChannels::TimerAudioFade_Timer() {
    const double now = environment_.secondsSinceMidnight();
    if (FadeStartTime == 0) {
        FadeStartTime = now;
        return;
    }
    const double elapsed = now - FadeStartTime;
    if (elapsed < 0 || elapsed >= FadeDuration) { // below 0: midnight has passed
        FadeStep(1);
        TimerAudioFade->SetEnabled(false);
    } else {
        FadeStep(elapsed / FadeDuration);
    }
}

void SoundChannels::EnableTimerAudioFade() {
    if (!TimerAudioFade->Enabled()) TimerAudioFade->SetEnabled(true);
}

void SoundChannels::StopAllPlayers() {
    for (int i = 1; i <= kChannelCount; ++i) {
        MPlayer(i).Stop();
        channels_[i].PlayerIndex = qint16(i);
    }
}

void SoundChannels::StopAnyWavOrMP3() {
    for (int i = 1; i <= kChannelCount; ++i) {
        MediaPlayer& player = MPlayer(i);
        if (player.PlayState() == MediaPlayer::kPlaying && IsWaveLikeName(player.FileName())) player.Stop();
    }
}

void SoundChannels::StopOtherMidi(int c) {
    if (!IsMidiName((*this)[c].SoundFile)) return;
    for (int i = 1; i <= kChannelCount; ++i)
        if (IsMidiName(MPlayer(i).FileName())) MPlayer(i).Stop();
}

int SoundChannels::GetFreePlayer() {
    for (int i = 1; i <= kChannelCount; ++i)
        if (MPlayer(i).PlayState() != MediaPlayer::kPlaying) return i;
    return -1;
}

bool SoundChannels::IsFilePlaying(const QString& path) {
    for (int i = 1; i <= kChannelCount; ++i)
        if (MPlayer(i).FileName() == path && MPlayer(i).PlayState() == MediaPlayer::kPlaying) return true;
    return false;
}

// The older sound-system block: 22 values nobody reads any more, then up to
// five channels of (ignored, stop, play, file, repeat), ending early at the
// end of the file or at the record separator, which stays unread.
void SoundChannels::PlaySoundChannels(RecordReader& file) {
    try {
        file.SkipItems(22);
        for (int c = 1; c <= 5; ++c) {
            file.SkipItem();
            const bool stop = file.ReadBoolean();
            const bool play = file.ReadBoolean();
            const QString name = file.ReadString();
            const bool once = IsZero(file.ReadString());
            if (stop) PlayerOfChannel(c).Stop();
            if (play && !name.isEmpty())
                StartSound(PlayerOfChannel(c), FullPath(name), once ? 1 : 0, VolumeToPlayer(8));
            if (file.NextIsSeparator()) break;
        }
    } catch (const std::exception&) {
        environment_.reportError(QStringLiteral(" Unable to load old sound system information."));
    }
}

void SoundChannels::ReportAudioProblem() {
    if (environment_.gameStopped() || AudioWarningShown) return;
    // Set first: failures met while the box waits for its answer stay silent.
    AudioWarningShown = true;
    ShowMessage(MsgIcon::Warning, MsgButtons::Ok, kAudioProblemTitle, kAudioProblemText);
}

} // namespace storyloom
