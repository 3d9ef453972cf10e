/*
 * Checks Mmedia, which turns open, play, pause, stop, seek and status calls into command strings,
 * first against a recording interpreter and then against QtMciInterpreter. Device aliases come
 * from the injected environment: the minute for MIDI and wave devices, and a random number for
 * movies. Replies are read as text up to a NUL, and as numbers from their leading characters.
 * Play, pause, stop and close send nothing until a device is open, while seek and status go out
 * even with an empty alias.
 */
#include "media/mmedia.h"
#include "platform/qt_mci_interpreter.h"
#include "support/media_files.h"
#include "support/qt_printers.h"
#include "support/recording_mci.h"
#include "support/recording_video_windows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

class MmediaTest : public ::testing::Test {
protected:
    // The four lambdas are, in order: the current minute, a random number, a file check that fails
    // for any path containing "missing", and a window-event pump counted in eventRuns_. A test
    // sets minute_ or random_ before it constructs its Mmedia.
    Mmedia::Environment Environment() {
        return {[this] { return minute_; }, [this] { return random_; },
                [this](const QString& path) { return !path.contains("missing"); }, [this] { ++eventRuns_; }};
    }

    test::RecordingMci mci_;
    // Minute 7 gives the aliases mid7 and wav7 expected below.
    int minute_ = 7;
    double random_ = 0.33;
    int eventRuns_ = 0;
};

TEST_F(MmediaTest, EveryOperationSendsItsCommandString) {
    const struct {
        const char* name;
        std::function<void(Mmedia&)> act;
        QStringList sent;
    } cases[] = {
        {"open MIDI", [](Mmedia& m) { m.mmOpen("C:\\Game\\a.mid"); },
         {"Open \"C:\\Game\\a.mid\" ALIAS mid7 TYPE Sequencer wait"}},
        {"open wave", [](Mmedia& m) { m.mmOpenWave("b.wav"); }, {"Open \"b.wav\" ALIAS wav7 TYPE Waveaudio wait"}},
        {"file name opens", [](Mmedia& m) { m.SetFileName("c.mid"); }, {"Open \"c.mid\" ALIAS mid7 TYPE Sequencer wait"}},
        {"second open closes the first",
         [](Mmedia& m) {
             m.mmOpen("a.mid");
             m.mmOpen("b.mid");
         },
         {"Open \"a.mid\" ALIAS mid7 TYPE Sequencer wait", "Close mid7",
          "Open \"b.mid\" ALIAS mid7 TYPE Sequencer wait"}},
        {"operations on an open device",
         [](Mmedia& m) {
             m.mmOpen("a.mid");
             m.mmPlay();
             m.SetWait(true);
             m.mmPlay();
             m.mmPause();
             m.mmStop();
             m.mmSeek(1500);
             m.SetPosition(2.5f);
             m.Length();
             m.Position();
             m.Status();
             m.mmClose();
             // The second close finds nothing open and sends nothing, so "Close mid7" appears
             // once.
             m.mmClose();
         },
         {"Open \"a.mid\" ALIAS mid7 TYPE Sequencer wait", "Play mid7", "Play mid7 wait", "Pause mid7", "Stop mid7",
          "Seek mid7 to 1500", "Seek mid7 to 2.5", "Status mid7 length", "Status mid7 position", "Status mid7 mode",
          "Close mid7"}},
        {"nothing open",
         [](Mmedia& m) {
             // With no device open, these four send nothing, and Length and Position return 0
             // without asking the interpreter.
             m.mmClose();
             m.mmPause();
             m.mmPlay();
             m.mmStop();
             EXPECT_EQ(m.Length(), 0.0f);
             EXPECT_EQ(m.Position(), 0.0f);
             m.mmSeek(3);
             m.Status();
         },
         {"Seek  to 3", "Status  mode"}},
        {"stop the movie of a fresh object", [](Mmedia& m) { m.StopMovie(); }, {"Stop ", "Close "}},
    };
    // Each case gets a fresh Mmedia and an emptied sent list, so its expected commands stand
    // alone.
    for (const auto& c : cases) {
        mci_.sent.clear();
        Mmedia media(mci_, Environment());
        c.act(media);
        EXPECT_EQ(mci_.sent, c.sent) << c.name;
    }
}

TEST_F(MmediaTest, AliasOfAFileOpenedAtTheFullHourEndsInZero) {
    minute_ = 0;
    Mmedia media(mci_, Environment());
    media.mmOpen("x.mid");
    // The alias ends in the minute without padding, so minute 0 gives mid0. Closing clears both
    // the alias and the file name.
    EXPECT_EQ(media.Alias(), "mid0");
    EXPECT_EQ(media.FileName(), "x.mid");
    media.mmClose();
    EXPECT_EQ(media.Alias(), "");
    EXPECT_EQ(media.FileName(), "");
}

TEST_F(MmediaTest, PlayMovieOpensInTheWindowAndPlacesOnlyWhenStretched) {
    const struct {
        double random;
        bool stretched;
        QStringList sent;
    } cases[] = {
        {0.33, false,
         {"Open \"intro.avi\" ALIAS 17 TYPE AviVideo wait parent 4242 style child", "play 17 window"}},
        {0.0, true,
         {"Open \"intro.avi\" ALIAS 1 TYPE AviVideo wait parent 4242 style child", "put 1 window at 10 20 300 200",
          "play 1 window"}},
        {0.999, false,
         {"Open \"intro.avi\" ALIAS 50 TYPE AviVideo wait parent 4242 style child", "play 50 window"}},
    };
    // The three cases fit an alias equal to the integer part of random times 50, plus one: 0.33
    // gives 16+1=17, 0.0 gives 1 and 0.999 gives 49+1=50. A "put" command placing the window
    // follows the open only when stretched is true.
    for (const auto& c : cases) {
        mci_.sent.clear();
        random_ = c.random;
        Mmedia media(mci_, Environment());
        media.PlayMovie("intro.avi", 4242, c.stretched, 10, 20, 300, 200);
        EXPECT_EQ(mci_.sent, c.sent);
    }
}

TEST_F(MmediaTest, PlayMovieOfAMissingFileSendsNothing) {
    Mmedia media(mci_, Environment());
    media.PlayMovie("missing.avi", 4242, true, 1, 2, 3, 4);
    // The environment's file check rejects the name, so no open is sent and the alias stays empty.
    EXPECT_TRUE(mci_.sent.isEmpty());
    EXPECT_EQ(media.Alias(), "");
}

TEST_F(MmediaTest, StopMovieLetsWindowEventsRunOnceAndKeepsTheAlias) {
    Mmedia media(mci_, Environment());
    media.PlayMovie("intro.avi", 1, false, 0, 0, 0, 0);
    mci_.sent.clear();
    media.StopMovie();
    // StopMovie stops and closes by the movie alias, pumps window events once through the
    // environment, and leaves the alias set.
    EXPECT_EQ(mci_.sent, QStringList({"Stop 17", "Close 17"}));
    EXPECT_EQ(eventRuns_, 1);
    EXPECT_EQ(media.Alias(), "17");
}

TEST_F(MmediaTest, RepliesAreReadUpToTheirFirstNulAndNumbersFromTheirStart) {
    const struct {
        QString reply;
        float number;
    } cases[] = {{QString("1234.5") + QChar(0) + "99", 1234.5f}, {"  42 frames", 42.0f}, {"-3", -3.0f},
                 {"stopped", 0.0f}, {"", 0.0f}, {".5", 0.5f}};
    // Each reply serves both Length and Position. Text after a NUL is ignored and leading blanks
    // are skipped. A number is read from the start, so "  42 frames" gives 42, while "stopped" or
    // an empty reply gives 0.
    Mmedia media(mci_, Environment());
    media.mmOpen("a.mid");
    for (const auto& c : cases) {
        mci_.replies["Status mid7 length"] = c.reply;
        mci_.replies["Status mid7 position"] = c.reply;
        EXPECT_FLOAT_EQ(media.Length(), c.number) << c.reply.toStdString();
        EXPECT_FLOAT_EQ(media.Position(), c.number) << c.reply.toStdString();
    }
    // Status cuts its reply at the NUL the same way but returns text.
    mci_.replies["Status mid7 mode"] = QString("playing") + QChar(0) + "junk";
    EXPECT_EQ(media.Status(), "playing");
}

TEST(MmediaInstance, IsOneForTheRunAndCanBeListenedTo) {
    Mmedia& media = Mmedia::Instance();
    EXPECT_EQ(&media, &Mmedia::Instance());
    {
        // While this object lives, the shared instance's commands go to the recorder; leaving the
        // scope puts the real interpreter back.
        test::InstalledRecordingMci mci;
        mci.replies["Status  mode"] = "playing";
        EXPECT_EQ(media.Status(), "playing");
        EXPECT_EQ(mci.sent, QStringList({"Status  mode"}));
    }
    EXPECT_EQ(media.Status(), ""); // back on the real interpreter, where nothing is open
}

// The wrapper and our interpreter together, the way the game uses them.
TEST(MmediaOnTheInterpreter, VideoReadsPlayingUntilStoppedThenEmpty) {
    // The recorder captures what the interpreter draws into window handle 77: the frame count, the
    // last target rectangle and whether it is showing.
    test::RecordingVideoWindows windows;
    auto& window = windows.windows[77];
    QtMciInterpreter mci;
    Mmedia media(mci);
    media.PlayMovie(test::MediaTestFile("clip.avi"), 77, true, 5, 6, 64, 48);
    EXPECT_EQ(media.Status(), "playing");
    // Frames arrive asynchronously, so the test waits up to 10000 ms for the first one before it
    // checks the stretched placement.
    ASSERT_TRUE(test::WaitUntil([&] { return window.frames > 0; }, 10000));
    EXPECT_EQ(window.lastTarget, QRect(5, 6, 64, 48));
    media.StopMovie();
    EXPECT_FALSE(window.showing);
    EXPECT_EQ(media.Status(), "");
    media.StopMovie(); // a second stop addresses a closed device and changes nothing
    EXPECT_EQ(media.Status(), "");
}

TEST(MmediaOnTheInterpreter, MidiAndWaveFilesOpenPlayAndClose) {
    QTemporaryDir dir;
    test::WriteMidi(dir.filePath("a.mid"), 400);
    test::WriteWav(dir.filePath("b.wav"), 200);
    QtMciInterpreter mci;
    Mmedia media(mci);
    media.mmOpen(dir.filePath("a.mid"));
    media.mmPlay();
    EXPECT_EQ(media.Status(), "playing");
    // Opening the wave replaces the MIDI device, so the later calls address the wave. The wave was
    // written with a length argument of 200, and Length reads it within 30.
    media.mmOpenWave(dir.filePath("b.wav"));
    EXPECT_NEAR(media.Length(), 200, 30);
    media.SetWait(true);
    // With wait set, play returns only after the wave ends, so the status right after it is
    // "stopped".
    media.mmPlay();
    EXPECT_EQ(media.Status(), "stopped");
    media.mmClose();
    EXPECT_EQ(media.Status(), "");
}

} // namespace
} // namespace storyloom
