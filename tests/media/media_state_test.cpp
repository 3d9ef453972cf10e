/*
 * Checks SoundsState and VideoState. SoundsState turns the seven players of a SoundChannels into a
 * JSON array, where element i describes player i+1. VideoState reads the video mode through Mmedia
 * and reports it in lower case.
 */
#include "media/media_state.h"
#include "media/mmedia.h"
#include "media/sound_channels.h"
#include "support/fake_media_player.h"
#include "support/recording_mci.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(MediaState, ListsEveryPlayerAndTheVideoStatus) {
    // The environment passes each path through unchanged, treats every file as present, names
    // "A\\" as the areas folder, never stops the game, holds the clock at 0 and discards reports.
    SoundChannels channels([] { return std::make_unique<test::FakeMediaPlayer>(); },
                           {[](const QString& p) { return p; }, [](const QString&) { return true; },
                            [] { return QString("A\\"); }, [] { return false; }, [] { return 0.0; },
                            [](const QString&) {}});
    // A play count of 0 shows as "loops":true and 1 as false. The volume is reported in the
    // player's own units, -1200 here.
    SoundChannels::StartSound(channels.MPlayer(2), "A\\music.mid", 0, -1200);
    SoundChannels::StartSound(channels.MPlayer(7), "A\\door.wav", 1, 0);
    channels.MPlayer(7).Stop();
    const QJsonArray sounds = SoundsState(channels);
    ASSERT_EQ(sounds.size(), 7);
    EXPECT_EQ(QJsonDocument(sounds[1].toObject()).toJson(QJsonDocument::Compact),
              R"({"file":"A\\music.mid","loops":true,"playing":true,"volume":-1200})");
    EXPECT_EQ(QJsonDocument(sounds[6].toObject()).toJson(QJsonDocument::Compact),
              R"({"file":"A\\door.wav","loops":false,"playing":false,"volume":0})");
    EXPECT_EQ(sounds[0].toObject()["file"].toString(), "");

    test::RecordingMci mci;
    // With nothing open the alias is empty, hence the two spaces in the command; the reply
    // "Playing" comes back as "playing".
    mci.replies["Status  mode"] = "Playing";
    Mmedia media(mci);
    EXPECT_EQ(VideoState(media)["status"].toString(), "playing");
}

} // namespace
} // namespace storyloom
