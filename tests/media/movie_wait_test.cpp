#include "media/movie_wait.h"
#include "media/mmedia.h"
#include "platform/qt_mci_interpreter.h"
#include "support/media_files.h"
#include "support/recording_mci.h"
#include "support/recording_video_windows.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

// The status replies change over time, as a video's would.
class MovieWaitTest : public ::testing::Test {
protected:
    // Runs the wait with a safety limit, so that a fault fails the test instead of hanging it.
    int Wait() {
        int passes = 0;
        QElapsedTimer clock;
        clock.start();
        WaitWhileMoviePlays(media_, [&] { return stop_ || clock.elapsed() > 5000; }, [&] { ++passes; });
        EXPECT_LT(clock.elapsed(), 5000) << "the wait had to be cut off";
        return passes;
    }

    test::RecordingMci mci_;
    Mmedia media_{mci_};
    bool stop_ = false;
};

TEST_F(MovieWaitTest, EndsAtOnceWithoutAPlayingVideo) {
    for (const char* status : {"", "stopped", "STOPPED"}) {
        mci_.replies["Status  mode"] = status;
        EXPECT_EQ(Wait(), 0) << status;
    }
}

TEST_F(MovieWaitTest, LastsUntilTheVideoStops) {
    mci_.replies["Status  mode"] = "Playing";
    QTimer::singleShot(100, [this] { mci_.replies["Status  mode"] = "paused"; });
    QTimer::singleShot(200, [this] { mci_.replies["Status  mode"] = "stopped"; });
    EXPECT_GE(Wait(), 5); // a paused video still holds the wait
}

// Esc or a click during a video that never ends.
TEST_F(MovieWaitTest, AStopRequestEndsTheWaitWhateverTheStatus) {
    mci_.replies["Status  mode"] = "playing";
    QTimer::singleShot(100, [this] { stop_ = true; });
    EXPECT_GE(Wait(), 1);
}

TEST(MovieWaitOnTheInterpreter, ARealVideoEndsTheWaitWhenItEnds) {
    test::RecordingVideoWindows windows;
    windows.windows[5];
    QtMciInterpreter mci;
    Mmedia media(mci);
    media.PlayMovie(test::MediaTestFile("clip.avi"), 5, false, 0, 0, 0, 0);
    QElapsedTimer clock;
    clock.start();
    WaitWhileMoviePlays(media, [&] { return clock.elapsed() > 10000; });
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(media.Status(), "stopped");
    EXPECT_GT(windows.windows[5].frames, 0);
}

} // namespace
} // namespace storyloom
