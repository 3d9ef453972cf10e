// The game window with its media link: frames and hotspot actions reach the
// window's own sound players, its fade timer and the one video device, and
// the animated pictures behave like the hotspots they belong to.
#include "core/action_fixture.h"
#include "core/click_handling.h"
#include "core/game.h"
#include "core/game_fixture.h"
#include "core/game_flags.h"
#include "media/media_services.h"
#include "media/mmedia.h"
#include "media/sound_channels.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/mouse_event.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/timer_control.h"
#include "platform/ui/twips.h"
#include "project/locate_project_file.h"
#include "project/project_paths.h"
#include "support/fake_media_player.h"
#include "support/media_files.h"
#include "support/recording_mci.h"

#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// AudioWarnings keeps only the dialog texts that begin with this prefix.
const QString kAudioWarningStart = "WARNING: Another program may be using the audio hardware resources";

// Videos that play until they are closed: every device opened answers
// "playing" to its status question until it is closed.
class EndlessVideos : public InstalledRecordingMci {
public:
    // Every command is still recorded by the base class. Opens with an alias add that alias to the
    // list, "Close alias" takes it off again, and "Status alias mode" answers "playing" for any
    // alias still open, so a video waits until something closes it.
    MciResult SendString(const QString& command) override {
        RecordingMci::SendString(command);
        const QStringList words = command.split(' ');
        if (command.startsWith("Open ") && command.contains(" ALIAS "))
            open_ << command.section(" ALIAS ", 1).section(' ', 0, 0);
        if (words.size() == 2 && words[0] == "Close") open_.removeAll(words[1]);
        if (words.size() == 3 && words[0] == "Status" && words[2] == "mode" && open_.contains(words[1]))
            return {MciResult::kNone, "playing"};
        return {};
    }

private:
    QStringList open_;
};

// A game window whose only link is the media one, on fake players and a
// recording command interpreter.
struct MediaFixture {
    // The test project must be in place before the Game is built. Clearing the sent commands and
    // player logs after ResetAll means each test sees only its own activity.
    MediaFixture() {
        UseTestProject(project);
        game = new Game();
        InstallMediaServices(*game, [] { return std::make_unique<FakeMediaPlayer>(); });
        game->ResetAll();
        mci.sent.clear();
        // This assumes there is one player for each channel index from 1 to kChannelCount.
        for (int i = 1; i <= SoundChannels::kChannelCount; ++i) Player(i).log.clear();
    }
    ~MediaFixture() {
        delete game;
        // The run's one wrapper outlives the test: leave it with no device named.
        Mmedia::Instance().mmClose();
        PictureCache::Instance().Clear();
    }

    SoundChannels& Channels() { return *SoundChannelsOf(*game); }
    // PlayerOf follows whichever player serves a channel now, and this can change after a
    // cross-fade. Player(index) always names one fixed player.
    FakeMediaPlayer& PlayerOf(int channel) {
        return dynamic_cast<FakeMediaPlayer&>(Channels().PlayerOfChannel(channel));
    }
    FakeMediaPlayer& Player(int index) { return dynamic_cast<FakeMediaPlayer&>(Channels().MPlayer(index)); }
    // Paths go through the same LocateProjectFile lookup as the code under test, so the
    // comparisons match the files it resolves.
    QString Areas(const QString& name) { return LocateProjectFile(ProjectPaths().AreasPath + name); }
    QString Frames(const QString& name) { return LocateProjectFile(ProjectPaths().FramesPath + name); }
    void WriteFrame(const QString& name, const FrameDescription& frame) {
        project.Write("Frames/" + name + ".fme", FrameItems(frame));
    }
    QStringList AudioWarnings() {
        QStringList warnings;
        for (const QString& text : state.dialogs.Texts())
            if (text.startsWith(kAudioWarningStart)) warnings << text;
        return warnings;
    }

    CleanState state;
    FixtureProject project;
    EndlessVideos mci;
    Game* game = nullptr;
};

TEST(MediaServices, FrameSoundsPlayOnTheChannelsSixAndSeven) {
    MediaFixture f;
    f.project.WriteBytes("Areas/music.wav", "x").WriteBytes("Frames/once.wav", "x");
    FrameDescription frame;
    frame.sound = "music.wav";
    frame.secondSound = "once.wav";
    f.WriteFrame("Start", frame);
    f.WriteFrame("Again", frame);

    f.game->OpenFrame("Start", false, 0, 0);
    FakeMediaPlayer& music = f.PlayerOf(6);
    EXPECT_EQ(music.FileName(), f.Areas("music.wav"));
    EXPECT_EQ(music.PlayState(), MediaPlayer::kPlaying);
    // Frame music loops, shown by a play count of 0, at -1200, while the second sound plays once
    // at -800.
    EXPECT_EQ(music.PlayCount(), 0);
    EXPECT_EQ(music.Volume(), -1200);
    FakeMediaPlayer& once = f.PlayerOf(7);
    EXPECT_EQ(once.FileName(), f.Frames("once.wav"));
    EXPECT_EQ(once.PlayCount(), 1);
    EXPECT_EQ(once.Volume(), -800);

    // The music goes on into the next frame with the same music; the
    // second sound starts again at every entry.
    music.log.clear();
    once.log.clear();
    f.game->OpenFrame("Again", false, 0, 0);
    // Because the music is the same, opening the next frame leaves its player untouched, while the
    // second sound is stopped, reloaded and played again.
    EXPECT_EQ(music.log, QStringList());
    EXPECT_EQ(once.log, QStringList({"Stop", "FileName " + f.Frames("once.wav"), "Volume -800", "PlayCount 1", "Play"}));
    EXPECT_EQ(f.AudioWarnings(), QStringList());
}

TEST(MediaServices, ChannelRowsOfFramesPlayAndMissingFilesAreSkipped) {
    MediaFixture f;
    f.project.WriteBytes("Areas/wind.wav", "x");
    FrameDescription frame;
    frame.channelRows = {{0, false, true, 5.0, "gone.wav"}, {0, false, true, 5.0, "wind.wav"}};
    f.WriteFrame("Start", frame);

    f.game->OpenFrame("Start", false, 0, 0);
    // The first row names a missing file, so channel 1's player receives no command and the
    // channel keeps no file name.
    EXPECT_EQ(f.PlayerOf(1).log, QStringList());
    EXPECT_EQ(f.PlayerOf(2).FileName(), f.Areas("wind.wav"));
    EXPECT_EQ(f.PlayerOf(2).Volume(), VolumeToPlayer(5));
    EXPECT_EQ(f.PlayerOf(2).PlayCount(), 0);
    // The file lookup tells about the missing file; the channels stay quiet about it.
    EXPECT_EQ(f.AudioWarnings(), QStringList());
    EXPECT_EQ(f.Channels()[1].SoundFile, "");
}

TEST(MediaServices, HotspotSoundsAndFadingRowsOfActions) {
    MediaFixture f;
    f.project.WriteBytes("Areas/knock.wav", "x").WriteBytes("Areas/tune.wav", "x");
    f.WriteFrame("Start", {});
    f.game->OpenFrame("Start", false, 0, 0);
    f.project.Write("FramesData/Start.fm3",
                    ActionItems({{.playSound = 1, .sound = "knock.wav", .soundLoops = false, .fadeMs = 200,
                                  .channelRows = {{0, true, true, 10.0, "tune.wav"}}}}));

    EXPECT_EQ(MakeAction(*f.game, 1, 0), kActionDone);
    EXPECT_EQ(f.PlayerOf(6).FileName(), f.Areas("knock.wav"));
    EXPECT_EQ(f.PlayerOf(6).PlayCount(), 1);
    EXPECT_EQ(f.PlayerOf(6).Volume(), -1200);
    // The fading row starts silent; the window's own fade timer brings it up.
    EXPECT_EQ(f.PlayerOf(1).FileName(), f.Areas("tune.wav"));
    // The row's fade flag starts the player at -4000. The timer then raises it to 0, the level for
    // row volume 10, within three seconds, and clears Fade.
    EXPECT_EQ(f.PlayerOf(1).Volume(), -4000);
    EXPECT_TRUE(f.game->TimerAudioFade->Enabled());
    EXPECT_TRUE(WaitUntil([&] { return !f.game->TimerAudioFade->Enabled(); }, 3000));
    EXPECT_EQ(f.PlayerOf(1).Volume(), 0);
    EXPECT_FALSE(f.Channels()[1].Fade);
}

TEST(MediaServices, ACrossFadeMovesTheChannelAndTheFrameSoundFollowsIt) {
    MediaFixture f;
    f.project.WriteBytes("Areas/a.wav", "x").WriteBytes("Areas/b.wav", "x").WriteBytes("Areas/music.wav", "x");
    f.WriteFrame("Start", {});
    f.game->OpenFrame("Start", false, 0, 0);
    // Channel 6 plays a, then cross-fades to b on the first spare player.
    f.project.Write("FramesData/Start.fm3",
                    ActionItems({{.fadeMs = 0, .channelRows = {{0, false, true, 10.0, ""}, {0, false, true, 10.0, ""},
                                                               {0, false, true, 10.0, ""}, {0, false, true, 10.0, ""},
                                                               {0, false, true, 10.0, ""}, {0, false, true, 10.0, "a.wav"}}},
                                 {.fadeMs = 0, .channelRows = {{0, false, true, 10.0, ""}, {0, false, true, 10.0, ""},
                                                               {0, false, true, 10.0, ""}, {0, false, true, 10.0, ""},
                                                               {0, false, true, 10.0, ""}, {0, true, true, 10.0, "b.wav"}}}}));
    MakeAction(*f.game, 1, 0);
    MakeAction(*f.game, 2, 0);
    // The fading second row swaps the players, so channel 6 now uses player 1 and channel 1 uses
    // player 6.
    EXPECT_EQ(f.Channels()[6].PlayerIndex, 1);
    EXPECT_EQ(f.Channels()[1].PlayerIndex, 6);
    f.game->Services().FadeStep(1);
    // One fade step is enough to stop player 6, the one channel 6 left behind.
    EXPECT_EQ(f.Player(6).PlayState(), MediaPlayer::kStopped);
    // A frame sound now goes to the player that serves channel 6.
    FrameDescription frame;
    frame.sound = "music.wav";
    frame.restartSound = true;
    f.WriteFrame("Next", frame);
    f.game->OpenFrame("Next", false, 0, 0);
    // With restartSound set, the new frame's music goes to player 1, the player that now serves
    // channel 6.
    EXPECT_EQ(f.Player(1).FileName(), f.Areas("music.wav"));
}

TEST(MediaServices, TheAudioWarningShowsOnceUntilTheNextGame) {
    MediaFixture f;
    f.Player(3).Fail("damaged");
    f.Player(4).Fail("damaged");
    // Two failing players produce only one warning.
    EXPECT_EQ(f.AudioWarnings().size(), 1);
    EXPECT_EQ(f.state.dialogs.shown().front().request.title, "AUDIO PROBLEM");
    f.state.dialogs.Clear();
    // ResetAll re-arms the warning, so one more failure shows it again.
    f.game->ResetAll();
    f.Player(3).Fail("damaged");
    EXPECT_EQ(f.AudioWarnings().size(), 1);
    // Never while the game is stopped.
    f.state.dialogs.Clear();
    f.game->ResetAll();
    GameFlags().GameStopped = true;
    f.Player(3).Fail("damaged");
    EXPECT_EQ(f.AudioWarnings(), QStringList());
}

TEST(MediaServices, TheOldSoundBlockOfAFrameIsPlayedOrReported) {
    MediaFixture f;
    f.project.WriteBytes("Areas/old.wav", "x");
    f.WriteFrame("Start", {});
    // Twenty-two zero values come before the row read as channel 1's sound, so the row only lines
    // up if the block has exactly that layout.
    std::vector<RecordValue> block(22, RecordValue(0));
    for (RecordValue v : std::vector<RecordValue>{0, false, true, "old.wav", 0}) block.push_back(v);
    f.project.Write("Frames/Start.chn", block);
    f.game->OpenFrame("Start", false, 0, 0);
    EXPECT_EQ(f.PlayerOf(1).FileName(), f.Areas("old.wav"));
    EXPECT_EQ(f.PlayerOf(1).Volume(), -800);

    // A block of three values is too short, and the lookup reports it once, with the text checked
    // below.
    f.project.Write("Frames/Start.chn", {0, 1, 2});
    f.game->OpenFrame("Start", false, 0, 0);
    ASSERT_EQ(f.state.dialogs.Texts().size(), 1);
    EXPECT_TRUE(f.state.dialogs.Texts()[0].endsWith(" Unable to load old sound system information."));
}

TEST(MediaServices, AFrameVideoPlaysInThePictureUntilEscStopsIt) {
    const struct {
        const char* name;
        bool natural, cutScene;
        QString expectedPut; // "" = no put command
        bool inCutScene;
    } cases[] = {
        {"stretched", false, false, "window at 1 2 30 20", false},
        {"natural size", true, false, "", false},
        {"cut-scene area", false, true, "", true},
    };
    for (const auto& c : cases) {
        MediaFixture f;
        f.project.WriteBytes("Frames/clip.avi", "x");
        FrameDescription frame;
        frame.video = "clip.avi";
        frame.videoNatural = c.natural;
        frame.videoInCutScene = c.cutScene;
        const int rect[4] = {1, 2, 30, 20};
        std::copy(rect, rect + 4, frame.videoRect);
        f.WriteFrame("Start", frame);
        bool waited = false;
        // OpenFrame blocks while EndlessVideos reports "playing", so only this Esc, sent after 100
        // ms, lets it return. The flag shows that the wait really happened.
        QTimer::singleShot(100, [&] {
            waited = true;
            f.game->Form_KeyDown(27, 0);
        });
        f.game->OpenFrame("Start", false, 0, 0);
        EXPECT_TRUE(waited) << c.name;
        // After Esc, StopMovie is cleared again and the cut-scene area is hidden.
        EXPECT_FALSE(f.game->StopMovie) << c.name;
        EXPECT_FALSE(f.game->CutSceneArea->Visible()) << c.name;

        QStringList opens = f.mci.sent.filter("AviVideo");
        ASSERT_EQ(opens.size(), 1) << c.name;
        // The video opens as a child of the cut-scene area when asked, otherwise as a child of the
        // picture box.
        const int where = c.inCutScene ? f.game->CutSceneArea->hWnd() : f.game->PictureBox->hWnd();
        EXPECT_TRUE(opens[0].startsWith("Open \"" + f.Frames("clip.avi") + "\" ALIAS ")) << c.name;
        EXPECT_TRUE(opens[0].endsWith(QString(" TYPE AviVideo wait parent %1 style child").arg(where))) << c.name;
        const QString videoAlias = opens[0].section(" ALIAS ", 1).section(' ', 0, 0);
        const QStringList puts = f.mci.sent.filter(" window at ");
        // Only the stretched case positions the window, passing the frame's rectangle 1 2 30 20
        // unchanged. Natural size and the cut-scene area send no put.
        if (QString(c.expectedPut).isEmpty())
            EXPECT_TRUE(puts.isEmpty()) << c.name;
        else
            EXPECT_EQ(puts, QStringList({"put " + videoAlias + " " + c.expectedPut})) << c.name;
        // indexOf gives -1 when the play command was never sent, and the ASSERT catches that
        // before mid is used.
        const int played = int(f.mci.sent.indexOf("play " + videoAlias + " window"));
        ASSERT_GE(played, 0) << c.name;
        // After play, the only Stop or Close commands are the stop and close of this one alias, in
        // that order.
        EXPECT_EQ(f.mci.sent.mid(played + 1).filter(QRegularExpression("^(Stop|Close) ")),
                  QStringList({"Stop " + videoAlias, "Close " + videoAlias}))
            << c.name;
    }
}

TEST(MediaServices, AMissingVideoPlaysNothingAndDoesNotWait) {
    MediaFixture f;
    FrameDescription frame;
    frame.video = "gone.avi";
    f.WriteFrame("Start", frame);
    f.game->OpenFrame("Start", false, 0, 0);
    EXPECT_EQ(f.mci.sent.filter("Open "), QStringList());
    // Only the file lookup's own notice about the missing file; the video stays silent.
    ASSERT_EQ(f.state.dialogs.Texts().size(), 1);
    EXPECT_TRUE(f.state.dialogs.Texts()[0].contains("gone.avi"));
    // The frame still opens even though its video is missing.
    EXPECT_EQ(f.game->CurrentFrameName, "Start");
}

TEST(MediaServices, AnimatedPicturesTakeClicksPointerAndDropsForTheirHotspot) {
    MediaFixture f;
    f.project.WriteBytes("Areas/knock.wav", "x");
    WriteAnimatedGif(f.project.FilePath("Areas/spin.gif"), 8, 6, {Qt::red, Qt::blue}, 100);
    f.WriteFrame("Start", {});
    f.project.Write("FramesData/Start.fm2", HotspotItems({{.left = 1470, .top = 2970, .width = 300, .height = 300,
                                                           .animated = 1, .hasPicture = true, .picture = "spin.gif"}}));
    f.project.Write("FramesData/Start.fm0",
                    ActionItems({{.key = "1_LAMP.drg", .playSound = 1, .sound = "knock.wav"}}));
    QStringList calls;
    RecordingActionServices actions(calls);
    actions.dragged = 2;
    actions.itemTags[2] = "lamp";
    f.game->OpenFrame("Start", false, 0, 0);
    ASSERT_TRUE(f.game->AniGif->Exists(1));
    AnimatedGifControl& gif = f.game->AniGif->Item(1);
    FrameControl& box = f.game->AniGifBox->Item(1);
    // The hotspot at 1470, 2970 puts its box at 1500, 3000, which is 100, 200 in pixels once
    // divided by fifteen.
    ASSERT_EQ(box.Left(), 1500);
    ASSERT_EQ(box.Top(), 3000);

    // A press 5, 7 pixels into the picture is a click at 105, 207 of the frame.
    gif.events.mouseDown(gif, MouseEventArgs{kLeftButton, 0, 75, 105});
    EXPECT_EQ(LastClick().LastClickX, 105);
    EXPECT_EQ(LastClick().LastClickY, 207);
    EXPECT_TRUE(calls.contains("PickOrNotPickObject 1"));

    calls.clear();
    gif.events.mouseMove(gif, MouseEventArgs{0, 0, 75, 105});
    // Moving over the picture only closes the inventory strip.
    EXPECT_EQ(calls, QStringList({"CloseInventoryStrip"}));

    // Only an inventory item counts as a drop; its point stays relative to the picture.
    ImageControl other("Area", f.game);
    gif.events.dragDrop(gif, other, 75, 105);
    // A drop from a control named "Area" plays nothing on channel 6.
    EXPECT_EQ(f.PlayerOf(6).log, QStringList());
    ImageControl item("PickedObject", f.game);
    gif.events.dragDrop(gif, item, 75, 105);
    EXPECT_EQ(LastClick().LastClickX, 5);
    EXPECT_EQ(LastClick().LastClickY, 7);
    // The key "1_LAMP.drg" matches the tag "lamp", so the comparison ignores case, and the drop's
    // point stays at 5, 7.
    EXPECT_EQ(f.PlayerOf(6).FileName(), f.Areas("knock.wav"));
}

} // namespace
} // namespace storyloom::test
