/*
 * Checks OpenFrame from end to end: the order of its service calls, where the video falls against
 * the frame and its transition, and when the frame sound restarts. It also covers how broken
 * links, unreadable files and bad timer values are reported, what a stopped game or a stopping
 * script leaves behind, and how backgrounds are drawn. The fixture records each service call as a
 * text line in services.calls, and Only filters that log to the calls a test cares about. Messages
 * returns the reports collected so far, and most tests expect it to stay empty.
 */
#include "core/game_fixture.h"

#include "core/game_flags.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// Appended to the broken link and failed load reports, so tests compare whole message endings
// against it.
const QString kLinkHelp =
    "Verify that the 'Initial Frame' exists and that the 'Go to another frame' option in the Hotspot Properties is "
    "linked to an existing frame.";

// Fills every optional part of a frame so one open passes through every step. The second channel
// row has an empty file name and shows up as 'StoreFrameChannelRow 2 ' with a trailing space.
FrameDescription FullFrame() {
    FrameDescription f;
    f.sound = "music.wav";
    f.timer = true;
    f.timerSeconds = 2.5;
    f.timerTarget = "Next";
    f.video = "intro.avi";
    f.secondSound = "once.wav";
    f.scriptEnabled = true;
    f.script = "Action.Go |x|";
    f.fadeMs = 1500;
    f.channelRows = {{0, true, false, 5.0, "wind.wav"}, {0, false, false, 5.0, ""}};
    return f;
}

TEST(OpenFrame, RunsItsStepsInOrder) {
    GameFixture g;
    g.WriteFrame("Start", FullFrame());
    g.project.Write("FramesData/Start.fm1", TextItems({{}}));
    g.project.Write("FramesData/Start.fm2", HotspotItems({{}}));
    g.project.Write("Frames/Start.chn", {0});
    // Two bytes are enough for these media files to be found; the checks below look only at the
    // logged calls.
    for (const char* media : {"Areas/music.wav", "Frames/once.wav", "Frames/intro.avi"}) g.project.WriteBytes(media, "x");
    // While the frame script runs, text boxes and hotspots exist but no
    // hotspot is shown yet.
    bool textShown = false, hotspotHidden = false;
    // Runs inside RunFrameScript and captures the control state at that moment.
    g.services.onFrameScript = [&] {
        textShown = g.game->Text->Exists(1) && g.game->Text->Item(1).Visible();
        hotspotHidden = g.game->Area->Exists(1) && !g.game->Area->Item(1).Visible();
    };
    g.game->OpenFrame("Start", false, 0, 0);

    EXPECT_EQ(g.Messages(), QStringList());
    // The expected log shows several conversions. The |x| pair in the script becomes "x", and the
    // 1500 ms fade is passed as 1.5 seconds. StopMovie is called both before the channels start
    // and after the frame video.
    EXPECT_EQ(g.services.calls,
              QStringList({"ResetTimedEvents", "DecideControlsReferencesMode", "StoreFrameChannelRow 1 wind.wav",
                           "StoreFrameChannelRow 2 ", "SetFadeDuration 1.5", "StartChannelSound 6 music.wav 0 7",
                           "ResetModule", "RunFrameScript Action.Go \"x\"", "BringInventoryToFront",
                           "PlaySoundChannels Start.chn", "StartChannelSound 7 once.wav 1 8", "StopMovie",
                           "PlayChannels", "EnableTimerAudioFade", "PlayMovieWithStop intro.avi 0 1", "StopMovie",
                           "StartTimedEvents"}));
    EXPECT_TRUE(textShown);
    EXPECT_TRUE(hotspotHidden);
    // Once the script returns, the hotspots are shown.
    EXPECT_TRUE(g.game->Area->Item(1).Visible());
    EXPECT_TRUE(g.game->Timer1->Enabled());
    // 2.5 seconds become a 2500 ms interval, and the tag holds the frame the timer goes to.
    EXPECT_EQ(g.game->Timer1->Interval(), 2500);
    EXPECT_EQ(g.game->Timer1->Tag(), "Next");
    EXPECT_EQ(g.game->FramesHistory, QStringList({"Start"}));
}

TEST(OpenFrame, VideoComesBeforeTheFrameOnlyWithoutATransition) {
    // Only these calls are compared, which pins where the video falls against the module reset,
    // the transition and the audio fade.
    const QStringList watched = {"PlayMovieWithStop", "ResetModule", "TransitionStep2", "EnableTimerAudioFade"};
    // With videoBefore and no transition the movie plays first. With a transition the flag is
    // ignored and the movie plays after TransitionStep2, which receives the 3 and 1.5 given to
    // OpenFrame. Without the flag it follows the audio fade.
    const struct {
        bool before;
        bool transition;
        QStringList expected;
    } cases[] = {
        {true, false, {"PlayMovieWithStop intro.avi 0 1", "ResetModule", "EnableTimerAudioFade"}},
        {true, true, {"ResetModule", "TransitionStep2 3 1.5", "PlayMovieWithStop intro.avi 0 1"}},
        {false, false, {"ResetModule", "EnableTimerAudioFade", "PlayMovieWithStop intro.avi 0 1"}},
    };
    for (const auto& c : cases) {
        GameFixture g;
        FrameDescription f;
        f.video = "intro.avi";
        f.videoBefore = c.before;
        g.WriteFrame("Start", f);
        g.game->OpenFrame("Start", c.transition, 3, 1.5);
        EXPECT_EQ(g.services.Only(watched), c.expected) << c.before << c.transition;
    }
}

TEST(OpenFrame, FrameSoundKeepsPlayingUnlessItIsRestarted) {
    for (const bool restart : {false, true}) {
        GameFixture g;
        FrameDescription f;
        f.sound = "music.wav";
        f.restartSound = restart;
        g.WriteFrame("Start", f);
        // Marks the frame sound's full path as already playing; without restartSound nothing is
        // stopped or started.
        g.services.playingFiles << g.project.Path() + "Areas/music.wav";
        g.game->OpenFrame("Start", false, 0, 0);
        const QStringList sounds = g.services.Only({"StartChannelSound", "StopChannelPlayer"});
        if (restart)
            EXPECT_EQ(sounds, QStringList({"StopChannelPlayer 6", "StartChannelSound 6 music.wav 0 7"}));
        else
            EXPECT_EQ(sounds, QStringList());
    }
}

TEST(OpenFrame, BrokenLinksAreReportedAndChangeNothing) {
    GameFixture g;
    g.WriteFrame("Start", {});
    g.game->OpenFrame("Start", false, 0, 0);
    // Cleared so the check below sees only calls made by the failed opens.
    g.services.calls.clear();
    // An empty name gets the short report; an unknown one adds the quoted name and kLinkHelp.
    for (const QString& name : {QString(), QString("Nowhere")}) {
        g.game->OpenFrame(name, false, 0, 0);
        const QStringList messages = g.Messages();
        ASSERT_EQ(messages.size(), 1);
        if (name.isEmpty())
            EXPECT_TRUE(messages[0].endsWith(" A program link is broken.")) << messages[0].toStdString();
        else
            EXPECT_TRUE(messages[0].endsWith(" A program link is broken. The frame named \"Nowhere\" was not found. " +
                                             kLinkHelp))
                << messages[0].toStdString();
    }
    // A broken link keeps the current frame and makes no service call.
    EXPECT_EQ(g.game->CurrentFrameName, "Start");
    EXPECT_EQ(g.services.calls, QStringList());
}

TEST(OpenFrame, AFailureEndsTheOpeningWithWhatWasDoneKept) {
    const struct {
        const char* what;
        std::function<void(GameFixture&)> write;
        QString description;
    } cases[] = {
        {"cut inside a group",
         [](GameFixture& g) {
             auto items = FrameItems({});
             items.erase(items.begin() + 12, items.end()); // the group of items 11 to 13 has only two
             g.project.Write("Frames/Next.fme", items);
         },
         "Input past end of file"},
        {"missing picture",
         [](GameFixture& g) {
             FrameDescription f;
             // kind 1 makes value a picture file name. The timer is set so the checks below can
             // show that the failure leaves it off.
             f.kind = 1;
             f.value = "gone.bmp";
             f.timer = true;
             f.timerSeconds = 1;
             g.WriteFrame("Next", f);
         },
         "File not found"},
        {"wrong item", [](GameFixture& g) { g.project.Write("Frames/Next.fme", {0, "0", "yes"}); }, "Type mismatch"},
    };
    for (const auto& c : cases) {
        GameFixture g;
        g.WriteFrame("Start", {});
        // Start gets one hotspot so the missing picture case can show the old controls were
        // already removed when loading failed.
        g.project.Write("FramesData/Start.fm2", HotspotItems({{}}));
        g.game->OpenFrame("Start", false, 0, 0);
        ASSERT_TRUE(g.game->Area->Exists(1));
        c.write(g);
        g.services.calls.clear();
        g.game->OpenFrame("Next", false, 0, 0);
        const QStringList messages = g.Messages();
        ASSERT_FALSE(messages.isEmpty()) << c.what;
        // Each report names the frame, adds kLinkHelp and ends with the error's description.
        EXPECT_TRUE(messages.last().contains(" Unable to load the frame called 'Next'. " + kLinkHelp + " " +
                                             c.description))
            << c.what << ": " << messages.last().toStdString();
        // The frame name is switched before loading fails and is not restored, yet the timer stays
        // off and timed events do not start.
        EXPECT_EQ(g.game->CurrentFrameName, "Next") << c.what;
        EXPECT_FALSE(g.game->Timer1->Enabled()) << c.what;
        EXPECT_FALSE(g.services.calls.contains("StartTimedEvents")) << c.what;
        if (QString(c.what) == "missing picture") {
            EXPECT_FALSE(g.game->Area->Exists(1)) << "old hotspots were removed";
        }
    }
}

TEST(OpenFrame, ShortFilesKeepTheGameWideTimerTransition) {
    GameFixture g;
    FrameDescription first;
    first.timerWithTransition = true;
    first.timerTransitionDuration = 800;
    first.timerTransitionNumber = 4;
    g.WriteFrame("Start", first);
    FrameDescription shortFrame;
    // groups = 0 writes a frame file that stops before the later item groups, so the timer
    // transition settings read from Start must carry over.
    shortFrame.groups = 0;
    shortFrame.video = "clip.avi";
    shortFrame.sound = "a.wav";
    g.WriteFrame("Short", shortFrame);
    // WriteBytes returns the project, so the two writes chain.
    g.project.WriteBytes("Areas/a.wav", "x").WriteBytes("Frames/clip.avi", "x");
    g.game->OpenFrame("Start", false, 0, 0);
    g.services.calls.clear();
    g.game->OpenFrame("Short", false, 0, 0);
    EXPECT_EQ(g.Messages(), QStringList());
    EXPECT_TRUE(g.game->TimerWithTransition);
    EXPECT_EQ(g.game->TimerTransitionDuration, 800);
    EXPECT_EQ(g.game->TimerTransitionNumber, 4);
    EXPECT_EQ(g.services.Only({"RunFrameScript", "PlayMovieWithStop", "StoreFrameChannelRow", "StartChannelSound"}),
              QStringList({"StartChannelSound 6 a.wav 0 7", "PlayMovieWithStop clip.avi 0 1"}))
        << "the sound loops, no script, the video after the frame";
}

TEST(OpenFrame, FrameTimerTakesWhatATimerCan) {
    // Values a timer can take set the interval in ms: 2.5 gives 2500 and the text '3 s' gives
    // 3000. 70 and -1 are reported and leave the interval at 0, while 0.0004 rounds to 0 without a
    // report. Timed events start in every case.
    const struct {
        RecordValue seconds;
        bool reported;
        int interval;
    } cases[] = {{2.5, false, 2500}, {"3 s", false, 3000}, {70, true, 0}, {-1, true, 0}, {0.0004, false, 0}};
    for (const auto& c : cases) {
        GameFixture g;
        FrameDescription f;
        f.timer = true;
        f.timerSeconds = c.seconds;
        f.timerTarget = "Start";
        g.WriteFrame("Start", f);
        g.game->OpenFrame("Start", false, 0, 0);
        const QStringList messages = g.Messages();
        EXPECT_EQ(messages.size(), c.reported ? 1 : 0) << c.interval;
        if (c.reported) {
            EXPECT_TRUE(messages[0].endsWith(" Unable to load timer duration."));
        }
        EXPECT_EQ(g.game->Timer1->Interval(), c.interval);
        EXPECT_TRUE(g.services.calls.contains("StartTimedEvents"));
    }
}

TEST(OpenFrame, FrameScriptThatStopsTheGameLeavesHotspotsHidden) {
    GameFixture g;
    FrameDescription f;
    f.scriptEnabled = true;
    f.script = "Action.bStopGame = True";
    g.WriteFrame("Start", f);
    g.project.Write("FramesData/Start.fm2", HotspotItems({{}}));
    // With stopGameInScript the fixture stops the game while the frame script runs.
    g.services.stopGameInScript = true;
    g.game->OpenFrame("Start", false, 0, 0);
    // Hotspots stay hidden as they were during the script, TimerUnloadMe is armed, and timed
    // events never start.
    EXPECT_FALSE(g.game->Area->Item(1).Visible());
    EXPECT_TRUE(g.game->TimerUnloadMe->Enabled());
    EXPECT_FALSE(g.services.calls.contains("StartTimedEvents"));
}

TEST(OpenFrame, StoppedGameOpensNothing) {
    GameFixture g;
    g.WriteFrame("Start", {});
    g.project.Write("FramesData/Start.fm2", HotspotItems({{}}));
    // Set before opening; OpenFrame then creates no hotspot, records no history and reports
    // nothing.
    GameFlags().GameStopped = true;
    g.game->OpenFrame("Start", false, 0, 0);
    EXPECT_FALSE(g.game->Area->Exists(1));
    EXPECT_EQ(g.game->FramesHistory, QStringList());
    EXPECT_EQ(g.Messages(), QStringList());
}

TEST(OpenFrame, HotspotCountFileThatCannotBeReadWarns) {
    GameFixture g;
    g.WriteFrame("Start", {});
    // A non-numeric count makes the read fail with a type mismatch.
    g.project.Write("Frames/Start.lks", {"many"});
    g.game->OpenFrame("Start", false, 0, 0);
    ASSERT_EQ(g.state.dialogs.shown().size(), 2u) << "read in the header and again before the hotspots";
    const MessageRequest& box = g.state.dialogs.shown()[0].request;
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.title, "Error");
    // The warning names the full path and puts the error after a blank line, using CRLF line
    // breaks.
    EXPECT_EQ(box.text, "Error reading the hotspots count from the file \"" + g.project.Path() +
                            "Frames/Start.lks\".\r\n\r\nType mismatch");
    // A failed read leaves HotspotCount at 0; a valid file on the next open sets it.
    EXPECT_EQ(g.game->HotspotCount, 0);
    g.project.Write("Frames/Start.lks", {7});
    g.game->OpenFrame("Start", false, 0, 0);
    EXPECT_EQ(g.game->HotspotCount, 7);
}

// Returns the picture box image, where frame backgrounds are drawn.
QImage Shot(GameFixture& g) { return g.game->PictureBox->Image(); }

TEST(OpenFrame, DrawsColourStretchedAndTiledBackgrounds) {
    GameFixture g;
    FrameDescription colour;
    colour.value = QString::number(0x0000FF); // red in the games' byte order
    g.WriteFrame("Colour", colour);
    g.game->OpenFrame("Colour", false, 0, 0);
    // A colour frame fills the whole box with the colour given as a decimal number.
    EXPECT_EQ(Shot(g).pixel(20, 15), qRgb(255, 0, 0));

    g.project.WritePicture("Frames/wide.bmp", QSize(4, 3), Qt::green);
    FrameDescription stretched;
    stretched.kind = 1;
    stretched.value = "WIDE.BMP"; // names match whatever their letter case
    g.WriteFrame("Stretched", stretched);
    g.game->OpenFrame("Stretched", false, 0, 0);
    // The 4 by 3 picture is stretched over the whole box, so both opposite corners, (0, 0) and
    // (39, 29), are green.
    EXPECT_EQ(Shot(g).pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(Shot(g).pixel(39, 29), qRgb(0, 255, 0));

    // A 16 x 16 tile with a blue top-left pixel: copies start every 16
    // pixels and the last ones are cut off at the edges.
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(Qt::white);
    tile.setPixel(0, 0, qRgb(0, 0, 255));
    g.project.WritePicture("Frames/tile.bmp", tile);
    FrameDescription tiled = stretched;
    tiled.value = "tile.bmp";
    tiled.tiled = true;
    g.WriteFrame("Tiled", tiled);
    g.game->OpenFrame("Tiled", false, 0, 0);
    const QImage shot = Shot(g);
    // Blue marks each tile origin, including (32, 16) on the second row; (39, 29) falls inside a
    // cut-off tile and is white.
    for (const QPoint p : {QPoint(0, 0), QPoint(16, 0), QPoint(32, 16), QPoint(16, 16)})
        EXPECT_EQ(shot.pixel(p), qRgb(0, 0, 255)) << p.x() << "," << p.y();
    EXPECT_EQ(shot.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(39, 29), qRgb(255, 255, 255));
    // The ImageTile control's picture is cleared once tiling is done.
    EXPECT_TRUE(g.game->ImageTile->GetPicture().IsNull());
    EXPECT_FALSE(g.services.calls.contains("LoadWaveEffectIfAny Tiled")) << "tiled frames get no water effect";
    EXPECT_TRUE(g.services.calls.contains("LoadWaveEffectIfAny Stretched"));
}

} // namespace
} // namespace storyloom::test
