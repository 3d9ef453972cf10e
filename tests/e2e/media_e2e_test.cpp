// Sounds and videos as a player meets them: the real player, its real sound
// players and video device (into a silent audio sink when there is no sound
// card), on a tiny project whose media the test writes itself.
#include "player_run.h"
#include "platform/media_encoding.h"
#include "support/fixture_project.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

const char* const kSeparator = "----- SEPARATOR -----";

// What a hotspot of the test does: a video (in the frames folder, at its
// natural size), the hotspot sound on channel 6 (restarted whatever plays
// there), or a frame change.
struct Click {
    QString video{}, sound{}, goTo{};
};

// A hotspot action up to the sounds (A1 to A28).
std::vector<RecordValue> ActionRecord(int number, const Click& click) {
    const QString& video = click.video;
    const QString& sound = click.sound;
    std::vector<RecordValue> items = {"Action", number, 0, 0, 0, 0, 0, 0, 0, 0};
    items.insert(items.end(), {0, "", false, false, false, 0, "", 0, "", 0, 0}); // A1 to A11
    items.insert(items.end(), {click.goTo.isEmpty() ? 0 : 1, click.goTo});        // A12, A13
    items.insert(items.end(), {sound.isEmpty() ? 0 : 1, 0});                             // A14, A15
    items.insert(items.end(), {video.isEmpty() ? 0 : 1, video, true, false, 0, 0, 0, 0}); // A16 to A23
    items.insert(items.end(), {0, sound.isEmpty() ? 0 : 1, sound, 0, ""});               // A24 to A28
    items.push_back(kSeparator);
    return items;
}

// A hotspot of 10 x 10 pixels at (x, 0).
std::vector<RecordValue> HotspotRecord(int number, int x) {
    return {"H", number, 0, 0, 0, 0, 0, 0, 0, 0, x * 15, 0, 150, 150, 0, false, "", 0, "", 0, 0, 0, kSeparator};
}

QImage Still(QColor colour) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A 160 x 20 game on frame Start, with the frame music "music.wav" (Areas)
// and five hotspots along the top: 1 the hotspot sound "knock.wav", 2 a
// six-second video, 3 an undecodable video, 4 a missing video, 5 the frame
// "Cinema", whose own video plays when it opens.
FixtureProject MediaProject() {
    FixtureProject p;
    ProjectInformation info = FixtureProject::DemoInformation();
    info.GameWidth = 160;
    info.GameHeight = 20;
    info.RunInWindow = true;
    info.SkipWelcomeScreen = true;
    p.WriteGeneral(info);
    p.Write("Frames/Start.fme", {0, "0", false, false, "music.wav", false, 0, "", "", 0});
    std::vector<RecordValue> hotspots, actions;
    const std::vector<Click> clicks = {
        {.sound = "knock.wav"}, {.video = "long.avi"}, {.video = "bad.avi"}, {.video = "gone.avi"}, {.goTo = "Cinema"}};
    for (int i = 0; i < int(clicks.size()); ++i) {
        for (const RecordValue& v : HotspotRecord(i + 1, 20 * i + 5)) hotspots.push_back(v);
        for (const RecordValue& v : ActionRecord(i + 1, clicks[i])) actions.push_back(v);
    }
    p.Write("FramesData/Start.fm2", hotspots);
    p.Write("FramesData/Start.fm3", actions);
    p.Write("Frames/Cinema.fme", {0, "0", false, false, "", false, 0, "", "long.avi", 0});

    p.WriteBytes("Areas/music.wav", EncodeWav({{440, 3000}}));
    p.WriteBytes("Areas/knock.wav", EncodeWav({{880, 3000}}));
    std::vector<QImage> frames;
    for (int i = 0; i < 60; ++i) frames.push_back(Still(i % 2 ? Qt::yellow : Qt::blue));
    p.WriteBytes("Frames/long.avi", EncodeMjpegAvi(frames, 10));
    p.WriteBytes("Frames/bad.avi", QByteArray("RIFF\x10\x00\x00\x00" "AVI garbage, not a video", 32));
    return p;
}

TEST(Media, FrameMusicAHotspotSoundAndVideosThatClicksAndEscStop) {
    FixtureProject p = MediaProject();
    const PlayerRun run = RunPlayer(
        p.Path(), {"wait 500", "expect frame Start", "expect sounds.5.playing true", "expect sounds.5.loops true",
                   "expect sounds.5.volume -1200",
                   // The hotspot sound takes over channel 6.
                   "click 10 5", "wait 300", "expect sounds.5.playing true",
                   // A video plays until a click on the picture stops it.
                   "click 30 5", "wait 800", "expect video.status playing", "click 150 15", "wait 500",
                   "expect video.status \"\"", "expect frame Start",
                   // Undecodable and missing videos do not hold the game.
                   "click 50 5", "wait 4000", "expect video.status \"\"", "click 70 5", "wait 500",
                   "expect frame Start",
                   // A frame's video: Esc ends it and the frame is there.
                   "click 90 5", "wait 800", "expect video.status playing", "key Esc", "wait 500",
                   "expect frame Cinema", "expect video.status \"\""});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.dump["frame"].toString(), "Cinema");
    const QJsonArray sounds = run.dump["sounds"].toArray();
    ASSERT_EQ(sounds.size(), 7);
    EXPECT_TRUE(sounds[5].toObject()["file"].toString().endsWith("knock.wav"));
    // Neither a damaged nor a missing video counts as an audio problem.
    for (const QJsonValue& box : run.dump["boxes"].toArray())
        EXPECT_NE(box.toObject()["title"].toString(), "AUDIO PROBLEM");
}

} // namespace
} // namespace storyloom
