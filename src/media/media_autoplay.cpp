// The autoplay dump's media sections: what each sound player holds and
// whether it plays, and the state of the video, so that authors and tests
// can check what a frame or a click started.
#include "autoplay/state_dump.h"
#include "core/game.h"
#include "media/media_services.h"
#include "media/media_state.h"
#include "media/mmedia.h"

namespace storyloom {

namespace {

const bool soundsRegistered = RegisterDumpSection(QStringLiteral("sounds"), []() -> QJsonValue {
    Game* game = Game::Instance();
    SoundChannels* channels = game ? SoundChannelsOf(*game) : nullptr;
    return channels ? QJsonValue(SoundsState(*channels)) : QJsonValue(QJsonArray());
});

const bool videoRegistered = RegisterDumpSection(QStringLiteral("video"), []() -> QJsonValue {
    Game* game = Game::Instance();
    if (!game || !SoundChannelsOf(*game)) return QJsonValue();
    return VideoState(Mmedia::Instance());
});

} // namespace

} // namespace storyloom
