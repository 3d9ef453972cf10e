/*
 * Tests the Qt-backed media player against real sound files: WAV and MIDI files written into a
 * temporary folder, plus MP3 and WMA test files. Each test sets events, file name, play count and
 * volume, then calls Play. It polls PlayState with WaitUntil and checks how many end and failure
 * events were raised. The expected order is SetEvents before Play, so no event is missed.
 */
#include "platform/qt_media_player.h"
#include "support/media_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

using test::WaitUntil;

// Volumes are hundredths of a decibel, so the factor is 10^(volume/2000): -2000 gives 0.1, and
// -800 gives 10^-0.4 ≈ 0.398107. A positive value such as 600 is expected to stay at 1.0 rather
// than amplify.
TEST(LinearVolume, HundredthsOfDecibelToLoudness) {
    const struct {
        int volume;
        double linear;
    } cases[] = {{0, 1.0}, {-2000, 0.1}, {-4000, 0.01}, {-800, 0.398107}, {600, 1.0}};
    for (const auto& c : cases) EXPECT_NEAR(LinearVolume(c.volume), c.linear, 1e-5) << c.volume;
}

class QtMediaPlayerTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Plays the file once and reports whether it ran from start to end.
    void ExpectPlaysToEnd(const QString& path) {
        QtMediaPlayer player;
        int ends = 0;
        QString failure;
        // The first callback fires when playback finishes and the second receives a failure
        // description; both write to locals captured by reference, so the player must not outlive
        // this function.
        player.SetEvents({[&] { ++ends; }, [&](const QString& d) { failure = d; }});
        player.SetFileName(path);
        player.SetPlayCount(1);
        player.SetVolume(-1200);
        player.Play();
        EXPECT_EQ(player.PlayState(), MediaPlayer::kPlaying);
        // A timed-out wait fails here, and a player that never leaves kPlaying would also leave
        // ends at 0.
        EXPECT_TRUE(WaitUntil([&] { return player.PlayState() != MediaPlayer::kPlaying; }, 10000)) << path.toStdString();
        EXPECT_EQ(ends, 1) << path.toStdString();
        EXPECT_EQ(failure, "") << path.toStdString();
        EXPECT_EQ(player.FileName(), path);
        EXPECT_EQ(player.Volume(), -1200);
    }

    // Each test gets a fresh folder, which QTemporaryDir deletes when the fixture is destroyed.
    QTemporaryDir dir_;
};

// Games name their files in any letter case; the file on disk is found anyway.
TEST_F(QtMediaPlayerTest, PlaysEveryKindOfSoundFileToItsEnd) {
    test::WriteWav(Path("a.wav"), 200);
    test::WriteMidi(Path("b.mid"), 200);
    for (const QString& path : {Path("a.wav"), Path("B.MID"), test::MediaTestFile("tone.mp3"),
                                test::MediaTestFile("tone.wma")})
        ExpectPlaysToEnd(path);
}

// Endless play must survive the end of the file, for MIDI too, whose
// backend ignores loop counts.
TEST_F(QtMediaPlayerTest, PlayCountZeroRepeatsUntilStopped) {
    test::WriteWav(Path("a.wav"), 150);
    test::WriteMidi(Path("b.mid"), 150);
    for (const QString& path : {Path("a.wav"), Path("b.mid")}) {
        QtMediaPlayer player;
        int ends = 0;
        player.SetEvents({[&] { ++ends; }, {}});
        player.SetFileName(path);
        player.SetPlayCount(0);
        player.Play();
        // WaitUntil returning false means the player was still kPlaying when the wait timed out,
        // well past the length the file was written with.
        EXPECT_FALSE(WaitUntil([&] { return player.PlayState() != MediaPlayer::kPlaying; }, 700)) << path.toStdString();
        player.Stop();
        EXPECT_EQ(player.PlayState(), MediaPlayer::kStopped);
        // Stopping by hand must not count as reaching the end.
        EXPECT_EQ(ends, 0) << path.toStdString();
    }
}

TEST_F(QtMediaPlayerTest, PlayCountTwoEndsOnceAfterTheSecondRound) {
    test::WriteWav(Path("a.wav"), 150);
    QtMediaPlayer player;
    int ends = 0;
    player.SetEvents({[&] { ++ends; }, {}});
    player.SetFileName(Path("a.wav"));
    player.SetPlayCount(2);
    player.Play();
    ASSERT_TRUE(WaitUntil([&] { return player.PlayState() != MediaPlayer::kPlaying; }, 10000));
    // Two rounds raise a single end event, not one per round.
    EXPECT_EQ(ends, 1);
}

TEST_F(QtMediaPlayerTest, MissingFileStaysSilentWithoutFailure) {
    QtMediaPlayer player;
    bool failed = false;
    player.SetEvents({{}, [&](const QString&) { failed = true; }});
    player.SetFileName(Path("nothing.wav"));
    player.Play();
    // A missing file is a silent no-op: the state is kStopped straight after Play, and FileName
    // still reports the requested path.
    EXPECT_EQ(player.PlayState(), MediaPlayer::kStopped);
    // The predicate never holds, so this is just a pause that lets a late failure event arrive
    // before the check.
    WaitUntil([] { return false; }, 200);
    EXPECT_FALSE(failed);
    EXPECT_EQ(player.FileName(), Path("nothing.wav"));
}

TEST_F(QtMediaPlayerTest, DamagedFileStopsAndReportsFailure) {
    QFile file(Path("broken.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain bytes with no WAV header, so the backend can only fail to decode them.
    file.write(QByteArray(4000, 'x'));
    file.close();
    QtMediaPlayer player;
    QString failure;
    // An empty description is mapped to "?" so that the wait condition below still sees that a
    // failure happened.
    player.SetEvents({{}, [&](const QString& d) { failure = d.isEmpty() ? "?" : d; }});
    player.SetFileName(Path("broken.wav"));
    player.Play();
    EXPECT_TRUE(WaitUntil([&] { return !failure.isEmpty(); }, 10000));
    EXPECT_EQ(player.PlayState(), MediaPlayer::kStopped);
}

} // namespace
} // namespace storyloom
