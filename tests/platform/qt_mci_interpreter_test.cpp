/*
 * Tests QtMciInterpreter by sending command strings through SendString. Videos are sent to
 * recording windows, which count the frames drawn, keep the last target rectangle and note whether
 * a picture is showing. Videos open as children of the single registered window. Sounds are
 * checked through their length, position and mode. Playback ends on its own later, so checks for
 * the end poll Status mode with WaitUntil.
 */
#include "platform/qt_mci_interpreter.h"
#include "support/media_files.h"
#include "support/recording_video_windows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

using test::MediaTestFile;
using test::WaitUntil;

// The parent handle used by OpenVideo; it is the only window registered, so an open with any other
// parent fails.
constexpr qint64 kWindow = 4242;
// Upper bound in milliseconds for waiting on playback, well above the length of the test clips.
constexpr int kGenerousMs = 10000;

class QtMciInterpreterTest : public ::testing::Test {
protected:
    // Indexing the map creates the recording window, which makes the handle known before any Open
    // uses it.
    QtMciInterpreterTest() { windows_.windows[kWindow]; }

    MciResult Send(const QString& command) { return mci_.SendString(command); }
    // Only the reply is returned, so a failed status reads as an empty string.
    QString Mode(const QString& alias) { return Send("Status " + alias + " mode").reply; }
    test::RecordingVideoWindow& Window() { return windows_.windows[kWindow]; }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    static QString Quoted(const QString& path) { return '"' + path + '"'; }
    // Builds the video open command as the player sends it, with the window as parent and child
    // style.
    QString OpenVideo(const QString& path, const QString& alias) {
        return "Open " + Quoted(path) + " ALIAS " + alias + " TYPE AviVideo wait parent " +
               QString::number(kWindow) + " style child";
    }

    QTemporaryDir dir_;
    test::RecordingVideoWindows windows_;
    QtMciInterpreter mci_;
};

// AVI, MPEG and WMV all go to the window, at their natural size when no
// rectangle was put, and the status reads "playing" until the end.
TEST_F(QtMciInterpreterTest, VideoPlaysInItsWindowUntilItEnds) {
    for (const char* name : {"clip.avi", "clip.mpg", "clip.wmv"}) {
        // Resetting the window between formats makes the frame count and target reflect only the
        // current clip.
        Window() = {};
        ASSERT_EQ(Send(OpenVideo(MediaTestFile(name), "7")).error, MciResult::kNone) << name;
        EXPECT_EQ(Mode("7"), "stopped") << name;
        EXPECT_EQ(Send("play 7 window").error, MciResult::kNone);
        EXPECT_EQ(Mode("7"), "playing") << name;
        EXPECT_TRUE(WaitUntil([&] { return Mode("7") == "stopped"; }, kGenerousMs)) << name;
        EXPECT_GT(Window().frames, 0) << name;
        // With no put, the target is expected at the origin with the clip's own 32 by 24 size.
        EXPECT_EQ(Window().lastTarget, QRect(0, 0, 32, 24)) << name;
        EXPECT_TRUE(Window().showing) << name; // the last picture stays until the device closes
        EXPECT_EQ(Send("Close 7").error, MciResult::kNone);
        // The window keeps its picture after playback ends and stops showing it only after Close.
        EXPECT_FALSE(Window().showing) << name;
    }
}

TEST_F(QtMciInterpreterTest, PutPlacesAndStretchesThePicture) {
    ASSERT_EQ(Send(OpenVideo(MediaTestFile("clip.avi"), "12")).error, MciResult::kNone);
    EXPECT_EQ(Send("put 12 window at 10 20 320 240").error, MciResult::kNone);
    Send("play 12 window");
    // Waiting for a drawn frame makes sure lastTarget comes from this playback.
    ASSERT_TRUE(WaitUntil([&] { return Window().frames > 0; }, kGenerousMs));
    EXPECT_EQ(Window().lastTarget, QRect(10, 20, 320, 240));
}

// Stop and close, as the game sends them when a click ends a video; the
// alias then names nothing, so questions get empty replies.
TEST_F(QtMciInterpreterTest, StopThenCloseEndsTheVideoAndEmptiesTheReplies) {
    ASSERT_EQ(Send(OpenVideo(MediaTestFile("clip.avi"), "3")).error, MciResult::kNone);
    Send("play 3 window");
    Send("Stop 3");
    EXPECT_EQ(Mode("3"), "stopped");
    Send("Close 3");
    EXPECT_FALSE(Window().showing);
    const MciResult status = Send("Status 3 mode");
    EXPECT_EQ(status.error, MciResult::kUnknownDevice);
    EXPECT_EQ(status.reply, "");
    // Once closed, the alias names nothing, so every command on it reports kUnknownDevice.
    EXPECT_EQ(Send("Stop 3").error, MciResult::kUnknownDevice);
}

TEST_F(QtMciInterpreterTest, FailuresGiveAnErrorAndAnEmptyReply) {
    test::WriteWav(Path("a.wav"), 100);
    // Opening wav1 first gives the bad-parameter cases a device. It also lets the WAV1 case show
    // that an alias in use is matched regardless of case.
    ASSERT_EQ(Send("Open " + Quoted(Path("a.wav")) + " ALIAS wav1 TYPE Waveaudio wait").error, MciResult::kNone);
    const struct {
        QString command;
        int error;
    } cases[] = {
        {OpenVideo(Path("missing.avi"), "1"), MciResult::kCannotOpen},
        {"Open " + Quoted(MediaTestFile("clip.avi")) + " ALIAS 2 TYPE AviVideo wait parent 999 style child",
         MciResult::kCannotOpen},
        {"Open " + Quoted(MediaTestFile("clip.avi")) + " ALIAS 2 TYPE Cassette", MciResult::kCannotOpen},
        {"Open " + Quoted(Path("a.wav")) + " ALIAS WAV1 TYPE Waveaudio wait", MciResult::kAliasInUse},
        {"Status  mode", MciResult::kUnknownDevice},
        {"Stop ", MciResult::kUnknownDevice},
        {"Close ", MciResult::kUnknownDevice},
        {"Seek wav1 to somewhere", MciResult::kBadParameter},
        {"put wav1 window at a b c d", MciResult::kBadParameter},
        {"Status wav1", MciResult::kBadParameter},
        {"eject wav1", MciResult::kUnrecognizedCommand},
    };
    for (const auto& c : cases) {
        const MciResult result = Send(c.command);
        EXPECT_EQ(result.error, c.error) << c.command.toStdString();
        // Every failure leaves the reply empty as well as setting the error.
        EXPECT_EQ(result.reply, "") << c.command.toStdString();
    }
}

TEST_F(QtMciInterpreterTest, DamagedVideoNeverHoldsThePlayingState) {
    QFile file(Path("broken.avi"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A RIFF header followed by filler is accepted at open, but it must never leave the device
    // playing or draw a frame.
    file.write(QByteArray("RIFF") + QByteArray(3000, '\x01'));
    file.close();
    ASSERT_EQ(Send(OpenVideo(Path("broken.avi"), "9")).error, MciResult::kNone);
    Send("play 9 window");
    EXPECT_TRUE(WaitUntil([&] { return Mode("9") == "stopped"; }, kGenerousMs));
    EXPECT_EQ(Window().frames, 0);
}

TEST_F(QtMciInterpreterTest, SoundDevicesReportLengthPositionAndMode) {
    test::WriteWav(Path("a.wav"), 300);
    test::WriteMidi(Path("b.mid"), 300);
    ASSERT_EQ(Send("Open " + Quoted(Path("a.wav")) + " ALIAS wav5 TYPE Waveaudio wait").error, MciResult::kNone);
    ASSERT_EQ(Send("Open " + Quoted(Path("b.mid")) + " ALIAS mid5 TYPE Sequencer wait").error, MciResult::kNone);
    // The length is expected close to the value the file was written with, within 30; after Seek
    // to 120, the position reads exactly 120.
    EXPECT_NEAR(Send("Status wav5 length").reply.toDouble(), 300, 30);
    EXPECT_EQ(Send("Seek wav5 to 120").error, MciResult::kNone);
    EXPECT_EQ(Send("Status wav5 position").reply, "120");
    EXPECT_EQ(Mode("wav5"), "stopped");

    // Without wait, Play returns at once and the mode reads playing; pause and resume move it to
    // paused and back.
    Send("Play mid5");
    EXPECT_EQ(Mode("mid5"), "playing");
    Send("Pause mid5");
    EXPECT_EQ(Mode("mid5"), "paused");
    Send("resume mid5");
    EXPECT_EQ(Mode("mid5"), "playing");
    Send("Stop mid5");
    EXPECT_EQ(Mode("mid5"), "stopped");
}

TEST_F(QtMciInterpreterTest, PlayWaitReturnsWhenTheSoundHasEnded) {
    test::WriteWav(Path("a.wav"), 200);
    ASSERT_EQ(Send("Open " + Quoted(Path("a.wav")) + " ALIAS wav2 TYPE Waveaudio wait").error, MciResult::kNone);
    // With wait, the call returns only after the sound has ended, so the mode already reads
    // stopped.
    EXPECT_EQ(Send("Play wav2 wait").error, MciResult::kNone);
    EXPECT_EQ(Mode("wav2"), "stopped");
}

} // namespace
} // namespace storyloom
