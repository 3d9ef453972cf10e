/*
 * Checks SoundChannels, which maps seven sound channels onto seven media players. It carries out
 * each channel's request to start a file, stop or change volume, either at once or as a fade
 * driven by FadeStep or by timer ticks timed with the environment's clock. Action rows always
 * overwrite a channel, while frame rows yield to pending action requests; PlayChannels then makes
 * one pass over the channels. Player failures show one audio warning until AudioWarningShown is
 * cleared. The channels also read the older ".chn" sound block, and the last fixture runs them on
 * the real project paths, dialogs and game flags.
 */
#include "media/sound_channels.h"
#include "platform/runtime_error.h"
#include "core/game_flags.h"
#include "platform/scripted_dialogs.h"
#include "project/interface_texts.h"
#include "project/project_paths.h"
#include "project/record_reader.h"
#include "support/fake_media_player.h"
#include "support/fixture_project.h"

#include <QSet>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

using test::FakeMediaPlayer;

// Requests name files without a folder and the channels prepend this areas path, so expected
// player file names are built with Areas.
const QString kAreas = QStringLiteral("C:\\Game\\Areas\\");

QString Areas(const QString& name) { return kAreas + name; }

// The result is (volume - 10) * 400: 7 gives -1200 and 12 gives 800. Halves round to even, so
// 9.96875 gives -12.5 and becomes -12, and 9.90625 gives -37.5 and becomes -38. A result beyond
// qint32, as from 1e10, throws RuntimeError.
TEST(VolumeToPlayer, FourDecibelsPerStepBelowTen) {
    const struct {
        double volume;
        qint32 hundredths;
    } cases[] = {{10, 0}, {8, -800}, {7, -1200}, {0, -4000}, {3.5, -2600}, {12, 800}, {9.96875, -12}, {9.90625, -38}}; // halves to even
    for (const auto& c : cases) EXPECT_EQ(VolumeToPlayer(c.volume), c.hundredths) << c.volume;
    EXPECT_THROW(VolumeToPlayer(1e10), RuntimeError);
}

// Fields are read in the order request, fade, loop, volume, file name, up to the given count.
// Fields past the count are copied from the settings passed in, so the three-field second row
// keeps 6.5 and "a.wav" from the first.
TEST(ReadChannelSettings, ShortRowsKeepTheRestOfTheRowBefore) {
    RecordReader reader = RecordReader::FromText("4,#TRUE#,#FALSE#,6.5,\"a.wav\"\r\n3,#FALSE#,#TRUE#\r\n");
    const ChannelSettings first = ReadChannelSettings(reader, 5, {});
    EXPECT_EQ(first.request, 4);
    EXPECT_TRUE(first.fade);
    EXPECT_FALSE(first.loop);
    EXPECT_EQ(first.volume, 6.5);
    EXPECT_EQ(first.fileName, "a.wav");
    const ChannelSettings second = ReadChannelSettings(reader, 3, first);
    EXPECT_EQ(second.request, 3);
    EXPECT_FALSE(second.fade);
    EXPECT_TRUE(second.loop);
    EXPECT_EQ(second.volume, 6.5);
    EXPECT_EQ(second.fileName, "a.wav");
    EXPECT_TRUE(reader.AtEnd());
}

class SoundChannelsTest : public ::testing::Test {
protected:
    // The environment lambdas are, in order: the path resolver, a file check that fails for names
    // containing "missing", the areas folder, the game-stopped flag, the clock in seconds, and a
    // reporter that collects details in reports_.
    SoundChannelsTest()
        : channels_([] { return std::make_unique<FakeMediaPlayer>(); },
                    {[](const QString& path) { return path; },
                     [this](const QString& path) { return !path.contains("missing"); }, [] { return kAreas; },
                     [this] { return gameStopped_; }, [this] { return now_; },
                     [this](const QString& detail) { reports_ << detail; }}) {}

    // The cast holds because the factory only makes FakeMediaPlayer; players are numbered 1 to 7.
    FakeMediaPlayer& Player(int i) { return static_cast<FakeMediaPlayer&>(channels_.MPlayer(i)); }

    // A sound already playing on player i, as an earlier request left it.
    void Playing(int i, const QString& name, double volume = 8) {
        Player(i).SetFileName(Areas(name));
        Player(i).SetVolume(VolumeToPlayer(volume));
        Player(i).Play();
        // PlayChannels records this target as OldVolume when the volume changes, as the test of
        // immediate requests expects.
        channels_[i].TargetVolume = volume;
    }

    void ClearLogs() {
        for (int i = 1; i <= 7; ++i) Player(i).log.clear();
    }

    void Request(int c, qint16 request, bool fade, const QString& file, double volume, bool loop = false) {
        // The settings are request, fade, loop, volume and file. Request 0 starts the file, and
        // SoundChannel::kStop or kChangeVolume ask for those actions.
        channels_.StoreActionSettings(c, {request, fade, loop, volume, file});
    }

    QStringList Started(const QString& name, int volume, int playCount) {
        // The calls a start makes on a player, in order. The play count is 0 for a looping file
        // and 1 otherwise.
        return {"Stop", "FileName " + Areas(name), "Volume " + QString::number(volume),
                "PlayCount " + QString::number(playCount), "Play"};
    }

    // Records every message box the channels show.
    ScriptedDialogs dialogs_;
    bool gameStopped_ = false;
    double now_ = 1000;
    QStringList reports_;
    SoundChannels channels_;
};

TEST_F(SoundChannelsTest, ImmediateRequestStartsTheFileOnTheChannelsPlayer) {
    Request(2, 0, false, "a.wav", 8);
    Request(3, 0, false, "b.mp3", 10, true);
    channels_.PlayChannels();
    // An immediate start sets volume 8 as -800 and 10 as 0, and the looping file gets play count
    // 0.
    EXPECT_EQ(Player(2).log, Started("a.wav", -800, 1));
    EXPECT_EQ(Player(3).log, Started("b.mp3", 0, 0));
    for (int c : {2, 3}) {
        // A request that has been carried out is cleared from its channel.
        EXPECT_EQ(channels_[c].SoundFile, "");
        EXPECT_EQ(channels_[c].Request, 0);
    }
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(SoundChannelsTest, ImmediateStopAndVolumeRequests) {
    Playing(1, "a.wav");
    Playing(2, "b.wav");
    channels_[2].TargetVolume = 8;
    ClearLogs();
    Request(1, SoundChannel::kStop, false, "", 0);
    Request(2, SoundChannel::kChangeVolume, false, "", 5);
    channels_.PlayChannels();
    // A plain stop only stops. A plain volume change to 5 sets -5 * 400 = -2000 and keeps the
    // previous target 8 as OldVolume.
    EXPECT_EQ(Player(1).log, QStringList({"Stop"}));
    EXPECT_EQ(Player(2).log, QStringList({"Volume -2000"}));
    EXPECT_EQ(channels_[2].OldVolume, 8);
}

// A frame keeps its music when the same file already plays on any player;
// a hotspot action restarts it.
TEST_F(SoundChannelsTest, KeepIfPlayingLeavesARunningSoundAlone) {
    // Each run first restarts player 5 on the theme, so both runs begin from the same state.
    for (const bool keep : {true, false}) {
        Playing(5, "theme.mid");
        ClearLogs();
        Request(1, 0, false, "theme.mid", 7);
        channels_[1].KeepIfPlaying = keep;
        channels_.PlayChannels();
        if (keep) {
            EXPECT_TRUE(Player(1).log.isEmpty());
            EXPECT_TRUE(Player(5).log.isEmpty());
        } else {
            EXPECT_EQ(Player(1).log, Started("theme.mid", -1200, 1));
            EXPECT_EQ(Player(5).log, QStringList({"Stop"})); // only one MIDI sounds at a time
        }
    }
}

TEST_F(SoundChannelsTest, AMidiRequestStopsEveryLoadedMidiIncludingTheChannelsOwn) {
    Playing(1, "old.mid");
    Playing(4, "other.MID");
    Playing(6, "voice.wav");
    ClearLogs();
    Request(1, 0, false, "new.mid", 10);
    channels_.PlayChannels();
    // The MIDI check ignores letter case, so "other.MID" is stopped too. Channel 1's own player is
    // stopped by that sweep and again as part of the start.
    EXPECT_EQ(Player(4).log, QStringList({"Stop"}));
    EXPECT_EQ(Player(1).log, QStringList({"Stop"}) + Started("new.mid", 0, 1));
    EXPECT_TRUE(Player(6).log.isEmpty());
    EXPECT_EQ(Player(6).PlayState(), MediaPlayer::kPlaying);
}

TEST_F(SoundChannelsTest, MissingFilesAreSkippedSilently) {
    for (const bool fade : {false, true}) {
        Request(3, 0, fade, "missing.wav", 9);
        channels_.PlayChannels();
        // No player is touched and the request is dropped, with neither a dialog nor a report.
        EXPECT_TRUE(Player(3).log.isEmpty());
        EXPECT_EQ(channels_[3].SoundFile, "");
    }
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_TRUE(reports_.isEmpty());
}

// The cross-fade: the new sound starts silent on the first free player, the
// two channels swap players, and the fade moves both volumes.
TEST_F(SoundChannelsTest, FadingToANewFileCrossFadesOnASparePlayer) {
    Playing(1, "old.mp3", 8);
    ClearLogs();
    Request(1, 0, true, "new.mp3", 6, true);
    channels_.PlayChannels();
    // Player 2 is the first free player. The new sound starts there at volume 0 (-4000), looping,
    // so that it can be faded in.
    EXPECT_EQ(Player(2).log, Started("new.mp3", -4000, 0));
    EXPECT_EQ(channels_[1].PlayerIndex, 2);
    EXPECT_EQ(channels_[1].PreviousPlayerIndex, 1);
    EXPECT_EQ(channels_[2].PlayerIndex, 1);
    // PlayChannels leaves FadeStartTime at 0; the first timer tick starts the clock.
    EXPECT_EQ(channels_.FadeStartTime, 0);

    // Progress 0.5 moves each volume half way: the new sound from 0 to 3 of its target 6, and the
    // old one from 8 to 4.
    channels_.FadeStep(0.5);
    EXPECT_EQ(Player(2).Volume(), VolumeToPlayer(3));
    EXPECT_EQ(Player(1).Volume(), VolumeToPlayer(4));
    EXPECT_EQ(Player(1).PlayState(), MediaPlayer::kPlaying);

    channels_.FadeStep(1);
    // At progress 1 the old player stops and the channel's fade state is cleared, but the channel
    // stays on player 2.
    EXPECT_EQ(Player(1).PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(Player(2).PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(Player(2).Volume(), VolumeToPlayer(6));
    const SoundChannel& done = channels_[1];
    EXPECT_FALSE(done.Fade);
    EXPECT_EQ(done.Request, 0);
    EXPECT_EQ(done.SoundFile, "");
    EXPECT_EQ(done.PreviousPlayerIndex, 0);
    EXPECT_EQ(done.PlayerIndex, 2);
}

TEST_F(SoundChannelsTest, WithEveryPlayerBusyAFadeRestartsTheChannelsOwnPlayer) {
    for (int i = 1; i <= 7; ++i) Playing(i, QString("s%1.wav").arg(i));
    ClearLogs();
    Request(4, 0, true, "new.wav", 9);
    channels_.PlayChannels();
    // With no free player, the new sound replaces the old one on player 4 and starts silent. No
    // previous player is recorded, so the fade only raises the volume.
    EXPECT_EQ(Player(4).log, Started("new.wav", -4000, 1));
    EXPECT_EQ(channels_[4].PlayerIndex, 4);
    EXPECT_EQ(channels_[4].PreviousPlayerIndex, 0);
    channels_.FadeStep(1);
    EXPECT_EQ(Player(4).Volume(), VolumeToPlayer(9));
    EXPECT_EQ(Player(4).PlayState(), MediaPlayer::kPlaying);
}

TEST_F(SoundChannelsTest, FadeOutAndVolumeGlideFollowTheProgress) {
    Playing(1, "a.wav", 8);
    Playing(2, "b.wav", 2);
    Request(1, SoundChannel::kStop, true, "", 0);
    Request(2, SoundChannel::kChangeVolume, true, "", 10);
    channels_.PlayChannels();
    EXPECT_TRUE(channels_[1].Fade); // the fade carries the requests out
    const struct {
        double x;
        qint32 first, second;
    } steps[] = {{0.25, VolumeToPlayer(6), VolumeToPlayer(4)}, {0.5, VolumeToPlayer(4), VolumeToPlayer(6)}};
    // At 0.25 the stop has faded 8 toward 0, giving 6, and the glide has moved 2 toward 10, giving
    // 4; at 0.5 they reach 4 and 6.
    for (const auto& s : steps) {
        channels_.FadeStep(s.x);
        EXPECT_EQ(Player(1).Volume(), s.first) << s.x;
        EXPECT_EQ(Player(2).Volume(), s.second) << s.x;
    }
    channels_.FadeStep(1);
    // A faded stop ends with the player stopped, while a glide to 10 ends at 0 with the player
    // still playing.
    EXPECT_EQ(Player(1).PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(Player(2).Volume(), 0);
    EXPECT_EQ(Player(2).PlayState(), MediaPlayer::kPlaying);
}

// Stopping the old sound while fading to a new one must not silence the new one.
TEST_F(SoundChannelsTest, StopRequestWithANewFileEndsWithTheNewSoundPlaying) {
    Playing(1, "old.wav", 8);
    Request(1, SoundChannel::kStop, true, "new.wav", 7);
    channels_.PlayChannels();
    channels_.FadeStep(1);
    EXPECT_EQ(Player(1).PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(Player(2).PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(Player(2).FileName(), Areas("new.wav"));
    EXPECT_EQ(Player(2).Volume(), VolumeToPlayer(7));
}

TEST_F(SoundChannelsTest, TheFadeTimerRunsWhileFadesArePending) {
    Playing(1, "a.wav", 8);
    Request(1, SoundChannel::kStop, true, "", 0);
    channels_.PlayChannels();
    // The timer stays enabled until a FadeStep completes the pending fades; a step with nothing
    // pending turns it off.
    channels_.EnableTimerAudioFade();
    channels_.FadeStep(0.3);
    EXPECT_TRUE(channels_.TimerAudioFadeEnabled());
    channels_.FadeStep(1);
    EXPECT_FALSE(channels_.TimerAudioFadeEnabled());
    channels_.EnableTimerAudioFade();
    channels_.FadeStep(0.3); // nothing pending any more
    EXPECT_FALSE(channels_.TimerAudioFadeEnabled());
}

// The first tick starts the clock; later ticks place the fade by the time
// elapsed, whatever the ticks' own pace.
TEST_F(SoundChannelsTest, TimerTicksAdvanceTheFadeByElapsedTime) {
    const qint32 start = VolumeToPlayer(8), end = VolumeToPlayer(0);
    const struct {
        const char* name;
        double duration;
        std::vector<double> ticks;            // clock readings, seconds since midnight
        std::vector<qint32> volumesAfterTick; // volume of player 1 after each tick
        bool runningAtEnd;
    } cases[] = {
        {"two seconds", 2, {100, 100.5, 101, 102.3}, {start, VolumeToPlayer(6), VolumeToPlayer(4), end}, false},
        {"zero duration ends on the second tick", 0, {100, 100}, {start, end}, false},
        {"midnight passed", 10, {86399.5, 0.2}, {start, end}, false},
        {"late ticks", 4, {50, 53}, {start, VolumeToPlayer(2)}, true},
    };
    // With two seconds, 100.5 is 0.25 of the way (6), 101 is half way (4), and 102.3 is past the
    // end, so the volume reaches 0 and the timer stops. After midnight the reading 0.2 lies below
    // the start and the fade jumps to its end. With late ticks, 3 s of a 4 s fade gives 8 - 6 = 2,
    // and the fade keeps running.
    for (const auto& c : cases) {
        Playing(1, "a.wav", 8);
        Request(1, SoundChannel::kChangeVolume, true, "", 0);
        channels_.PlayChannels();
        // Set after PlayChannels and before the first tick; elapsed time is measured against it,
        // as 0.5 s of 2 gives 0.25.
        channels_.FadeDuration = c.duration;
        channels_.EnableTimerAudioFade();
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            now_ = c.ticks[i];
            channels_.TimerAudioFade_Timer();
            EXPECT_EQ(Player(1).Volume(), c.volumesAfterTick[i]) << c.name << " tick " << i;
        }
        EXPECT_EQ(channels_.TimerAudioFadeEnabled(), c.runningAtEnd) << c.name;
        EXPECT_EQ(channels_[1].Fade, c.runningAtEnd) << c.name;
        // Completing the fade frees the channel and the timer for the next case.
        channels_.FadeStep(1);
    }
}

const char* const kWarningStart = "WARNING: Another program may be using the audio hardware resources";

TEST_F(SoundChannelsTest, AFailingPlayerEndsThePassAndWarnsOnce) {
    Request(2, 0, false, "a.wav", 8);
    Request(3, 0, false, "b.wav", 8);
    Request(4, 0, false, "c.wav", 8);
    // This value shows that a failing pass leaves FadeStartTime untouched.
    channels_.FadeStartTime = 77;
    // Player 3 fails on its next FileName call, which comes during channel 3's start.
    Player(3).FailNext("FileName");
    channels_.PlayChannels();
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    const MessageRequest& box = dialogs_.shown()[0].request;
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, "AUDIO PROBLEM");
    EXPECT_TRUE(box.text.startsWith(kWarningStart));
    EXPECT_TRUE(box.text.endsWith("restart the program.\r\n\r\nThis message will not reappear until you restart "
                                  "the program."));
    // Channel 2, started before the failure, plays; channel 4, after it, was not attempted and
    // keeps its request.
    EXPECT_EQ(Player(2).PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(channels_[4].SoundFile, "c.wav"); // left for the next pass
    EXPECT_TRUE(Player(4).log.isEmpty());
    EXPECT_EQ(channels_.FadeStartTime, 77);
    EXPECT_TRUE(channels_.AudioWarningShown);

    // Further failures, whether from a start or from a player's own Fail, add no dialog while
    // AudioWarningShown is set.
    Player(4).FailNext("Play");
    channels_.PlayChannels();
    static_cast<FakeMediaPlayer&>(channels_.MPlayer(5)).Fail("damaged");
    EXPECT_EQ(dialogs_.shown().size(), 1u); // silent until the next game reset

    // Clearing the flag lets the next failure warn again.
    channels_.AudioWarningShown = false;
    Player(6).Fail("damaged");
    EXPECT_EQ(dialogs_.shown().size(), 2u);
}

TEST_F(SoundChannelsTest, NoWarningWhileTheGameIsStopped) {
    // While the game is stopped, failures neither show a dialog nor set AudioWarningShown.
    gameStopped_ = true;
    Request(2, 0, false, "a.wav", 8);
    Player(2).FailNext("Play");
    channels_.PlayChannels();
    Player(3).Fail("damaged");
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_FALSE(channels_.AudioWarningShown);
}

TEST_F(SoundChannelsTest, AVolumeBeyondAnyScaleIsAnAudioProblemNotACrash) {
    // 1e12 cannot be converted by VolumeToPlayer, and the error surfaces as one audio warning.
    Request(1, 0, false, "a.wav", 1e12);
    channels_.PlayChannels();
    EXPECT_EQ(dialogs_.shown().size(), 1u);

    Playing(2, "b.wav");
    // The same volume inside a fade still lets the steps run and the fade finish.
    Request(2, SoundChannel::kChangeVolume, true, "", 1e12);
    channels_.PlayChannels();
    channels_.FadeStep(0.5);
    channels_.FadeStep(1);
    EXPECT_FALSE(channels_[2].Fade); // the fade is over even though the player refused its volume
    EXPECT_FALSE(channels_.TimerAudioFadeEnabled());
}

TEST_F(SoundChannelsTest, StopAllPlayersPutsEveryChannelBackOnItsOwnPlayer) {
    Playing(1, "old.wav");
    Request(1, 0, true, "new.wav", 8);
    channels_.PlayChannels();
    ASSERT_EQ(channels_[1].PlayerIndex, 2);
    // StopAllPlayers stops every player and returns each channel to the player with its own
    // number, undoing the cross-fade's swap.
    channels_.StopAllPlayers();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(channels_[i].PlayerIndex, i);
        EXPECT_EQ(Player(i).PlayState(), MediaPlayer::kStopped);
    }
}

TEST_F(SoundChannelsTest, StopAnyWavOrMP3LeavesMidiAlone) {
    const struct {
        const char* file;
        bool playing;
        bool stopped;
    } cases[] = {{"a.wav", true, true}, {"b.MP3", true, true}, {"c.wma", true, true}, {"d.mid", true, false},
                 {"e.wav", false, false}, {"f.ogg", true, false}};
    // Players 1 to 6 take the six cases in order. Only playing files ending in .wav, .mp3 or .wma,
    // in any letter case, are stopped; MIDI, .ogg and a stopped wave are left alone.
    for (int i = 0; i < 6; ++i) {
        Player(i + 1).SetFileName(Areas(cases[i].file));
        if (cases[i].playing) Player(i + 1).Play();
    }
    Player(7).SetFileName(".wav"); // too short to tell
    Player(7).Play();
    ClearLogs();
    channels_.StopAnyWavOrMP3();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Player(i + 1).log.contains("Stop"), cases[i].stopped) << cases[i].file;
    EXPECT_TRUE(Player(7).log.isEmpty());
}

TEST_F(SoundChannelsTest, GetFreePlayerAndIsFilePlaying) {
    for (int i = 1; i <= 7; ++i) Playing(i, QString("s%1.wav").arg(i));
    // -1 means every player is playing; once player 5 stops, it is the one returned.
    EXPECT_EQ(channels_.GetFreePlayer(), -1);
    Player(5).Stop();
    EXPECT_EQ(channels_.GetFreePlayer(), 5);
    // IsFilePlaying compares the full path exactly and counts only players that are playing.
    EXPECT_TRUE(channels_.IsFilePlaying(Areas("s3.wav")));
    EXPECT_FALSE(channels_.IsFilePlaying(Areas("s5.wav"))); // loaded but stopped
    EXPECT_FALSE(channels_.IsFilePlaying(Areas("S3.wav"))); // the exact name
}

// Rows of a frame only fill what the hotspot action that led to the frame
// left free; a stored frame row keeps a sound that already plays.
TEST_F(SoundChannelsTest, FrameRowsGiveWayToPendingActionRequests) {
    const struct {
        const char* name;
        qint16 pendingRequest;
        const char* pendingFile;
        ChannelSettings frameRow;
        bool stored;
    } cases[] = {
        {"free channel, request", 0, "", {3, false, false, 0, ""}, true},
        {"free channel, file", 0, "", {0, false, false, 7, "music.mid"}, true},
        {"request 1 asks nothing", 0, "", {1, false, false, 7, ""}, false},
        {"pending stop wins", 3, "", {4, false, false, 7, ""}, false},
        {"pending file wins", 0, "x.wav", {0, false, false, 7, "music.mid"}, false},
        {"pending stop, free file", 3, "", {4, false, false, 7, "music.mid"}, true},
        {"pending file, free request", 1, "x.wav", {3, false, false, 0, "music.mid"}, true},
    };
    for (const auto& c : cases) {
        // Rebuilding the channel resets every other field before each case; the first two fields
        // are Request and SoundFile.
        channels_[5] = SoundChannel{c.pendingRequest, c.pendingFile};
        channels_[5].TargetVolume = 4;
        // Per the cases, the row is stored when the channel holds neither a request nor a file
        // (request 1 counts as none) and the row asks for something. It is also stored when the
        // row's file meets a pending request without a file, or the row's request meets a pending
        // file with request 1. A stored row replaces both Request and SoundFile, even a pending
        // stop, sets KeepIfPlaying, and moves the old target 4 into OldVolume.
        EXPECT_EQ(channels_.StoreFrameSettings(5, c.frameRow), c.stored) << c.name;
        const SoundChannel& channel = channels_[5];
        if (c.stored) {
            EXPECT_EQ(channel.Request, c.frameRow.request) << c.name;
            EXPECT_EQ(channel.SoundFile, c.frameRow.fileName) << c.name;
            EXPECT_TRUE(channel.KeepIfPlaying) << c.name;
            EXPECT_EQ(channel.OldVolume, 4) << c.name;
            EXPECT_EQ(channel.TargetVolume, c.frameRow.volume) << c.name;
        } else {
            EXPECT_EQ(channel.Request, c.pendingRequest) << c.name;
            EXPECT_EQ(channel.SoundFile, c.pendingFile) << c.name;
        }
    }
}

TEST_F(SoundChannelsTest, ActionRowsAreStoredWhateverTheChannelHolds) {
    channels_[2].Request = 3;
    channels_[2].SoundFile = "x.wav";
    channels_[2].KeepIfPlaying = true;
    channels_.StoreActionSettings(2, {4, true, true, 9, "y.wav"});
    EXPECT_EQ(channels_[2].Request, 4);
    EXPECT_EQ(channels_[2].SoundFile, "y.wav");
    EXPECT_FALSE(channels_[2].KeepIfPlaying);
    // Channels are numbered 1 to 7, so channel 8 throws RuntimeError.
    EXPECT_THROW(channels_.StoreActionSettings(8, {}), RuntimeError);
}

// The older sound-system block, as a ".chn" file holds it.
class OldSoundBlockTest : public SoundChannelsTest {
protected:
    static std::vector<RecordValue> Head() { return std::vector<RecordValue>(22, RecordValue(0)); }
    // Each channel row holds a leading field, the stop flag, the play flag, the file name and a
    // repeat value.
    static std::vector<RecordValue> Row(bool stop, bool play, const char* file, int repeat) {
        return {"head", stop, play, file, repeat};
    }
    RecordReader Write(std::vector<std::vector<RecordValue>> statements) {
        // The statements are written to a file in the fixture project, which RecordReader then
        // opens.
        project_.WriteStatements("Frames/Hall.chn", statements);
        return RecordReader::Open(project_.FilePath("Frames/Hall.chn"));
    }

    FixtureProject project_;
};

TEST_F(OldSoundBlockTest, TwoChannelsThenTheSeparatorPlayTwoAndLeaveTheSeparator) {
    Playing(2, "old.wav");
    RecordReader file = Write({Head(), Row(false, true, "rain.wav", 0), Row(true, true, "music.mid", 1),
                               {"----- SEPARATOR -----"}, {"next record"}});
    // Rows apply to channels 1, 2 and so on in order. "rain.wav" plays once at -800; "music.mid",
    // with the stop flag and repeat 1, replaces "old.wav" on player 2 and loops with play count 0.
    channels_.PlaySoundChannels(file);
    EXPECT_EQ(Player(1).FileName(), Areas("rain.wav"));
    EXPECT_EQ(Player(1).PlayCount(), 1);
    EXPECT_EQ(Player(1).Volume(), -800);
    EXPECT_EQ(Player(2).FileName(), Areas("music.mid"));
    EXPECT_EQ(Player(2).PlayCount(), 0);
    EXPECT_EQ(Player(2).PlayState(), MediaPlayer::kPlaying);
    // Reading ends before the separator, so the next read returns it.
    EXPECT_EQ(file.ReadString(), "----- SEPARATOR -----");
    EXPECT_TRUE(reports_.isEmpty());
}

TEST_F(OldSoundBlockTest, FiveChannelsStopAndPlayAsFlagged) {
    Playing(3, "keep.wav");
    Playing(4, "gone.wav");
    RecordReader file = Write({Head(), Row(false, false, "", 0), Row(false, true, "", 0),
                               Row(false, false, "quiet.wav", 0), Row(true, false, "", 0),
                               Row(false, true, "e.wav", 0)});
    // A row with a file but no play flag leaves player 3 alone, a stop flag stops player 4, and
    // the reader ends after the fifth row.
    channels_.PlaySoundChannels(file);
    EXPECT_TRUE(Player(1).log.isEmpty());
    EXPECT_TRUE(Player(2).log.isEmpty()); // play flag without a file
    EXPECT_EQ(Player(3).FileName(), Areas("keep.wav"));
    EXPECT_EQ(Player(3).PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(Player(4).PlayState(), MediaPlayer::kStopped);
    EXPECT_EQ(Player(5).FileName(), Areas("e.wav"));
    EXPECT_TRUE(file.AtEnd());
}

TEST_F(OldSoundBlockTest, ABlockCutShortIsReportedAndKeepsWhatPlayed) {
    RecordReader file = Write({Head(), Row(false, true, "rain.wav", 0), {"head", true, "not a boolean"}});
    channels_.PlaySoundChannels(file);
    // A row cut short ends the read with this report, leading space included, and the sound
    // already started keeps playing.
    EXPECT_EQ(reports_, QStringList({" Unable to load old sound system information."}));
    EXPECT_EQ(Player(1).PlayState(), MediaPlayer::kPlaying);

    // A single short statement, with no rows, is reported as well.
    RecordReader empty = Write({{0, 0, 0}});
    channels_.PlaySoundChannels(empty);
    EXPECT_EQ(reports_.size(), 2);
}

// The channels inside the player: sound files found in the project's Areas
// folder whatever the letter case, the game's stop flag, the standard report.
class SoundChannelsInThePlayerTest : public ::testing::Test {
protected:
    // Points the global project paths at the fixture project, fills the interface texts for index
    // 0 and writes Areas/Music.mid. The destructor resets paths, texts and game flags, so later
    // tests do not inherit them.
    SoundChannelsInThePlayerTest() {
        SetProjectPaths(project_.Path());
        FillUiTexts(0);
        project_.WriteBytes("Areas/Music.mid", "MThd");
    }
    ~SoundChannelsInThePlayerTest() override {
        ResetProjectPaths();
        ResetUiTexts();
        ResetGameFlags();
    }
    FakeMediaPlayer& Player(int i) { return static_cast<FakeMediaPlayer&>(channels_.MPlayer(i)); }

    FixtureProject project_;
    ScriptedDialogs dialogs_;
    // Built without an environment, so the channels use the project paths, the dialogs and
    // GameFlags.
    SoundChannels channels_{[] { return std::make_unique<FakeMediaPlayer>(); }};
};

TEST_F(SoundChannelsInThePlayerTest, FilesAreLookedUpInTheAreasFolder) {
    channels_.StoreActionSettings(1, {0, false, true, 10, "MUSIC.MID"});
    channels_.StoreActionSettings(2, {0, false, false, 10, "nothing.wav"});
    channels_.PlayChannels();
    // "MUSIC.MID" finds "Music.mid", yet the player is given the areas path plus the name as it
    // was requested.
    EXPECT_EQ(Player(1).FileName(), ProjectPaths().AreasPath + "MUSIC.MID");
    EXPECT_EQ(Player(1).PlayState(), MediaPlayer::kPlaying);
    EXPECT_TRUE(Player(2).log.isEmpty());
    // The lookup warns once about the missing file; the channels add nothing.
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].request.icon, MsgIcon::Warning);
    EXPECT_TRUE(dialogs_.shown()[0].request.text.contains("nothing.wav"));
}

TEST_F(SoundChannelsInThePlayerTest, ReportsGoThroughTheStandardReportAndRespectTheStopFlag) {
    RecordReader cut = RecordReader::FromText("1,2,3");
    channels_.PlaySoundChannels(cut);
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    const MessageRequest& report = dialogs_.shown()[0].request;
    EXPECT_EQ(report.icon, MsgIcon::Critical);
    EXPECT_EQ(report.title, UiTexts(29));
    // The text is two interface texts joined by a blank line, followed by a third text and then
    // the detail.
    EXPECT_EQ(report.text,
              UiTexts(30) + "\r\n\r\n" + UiTexts(31) + " Unable to load old sound system information.");

    // With GameStopped set, ReportAudioProblem shows nothing; once it is cleared, the next call
    // shows a dialog.
    GameFlags().GameStopped = true;
    channels_.ReportAudioProblem();
    EXPECT_EQ(dialogs_.shown().size(), 1u);
    GameFlags().GameStopped = false;
    channels_.ReportAudioProblem();
    EXPECT_EQ(dialogs_.shown().size(), 2u);
}

} // namespace
} // namespace storyloom
