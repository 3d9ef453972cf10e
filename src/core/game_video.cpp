/*
 * Starts a frame's or action's video through the game's services chain and waits for it to finish.
 * StartGameVideo picks one of three placements: the cut-scene area, moved to the rectangle and
 * shown only after the movie starts; natural size; or stretched over the rectangle.
 * WaitWhileGameVideoPlays then polls MovieStatus until it ends.
 */
#include "core/game_video.h"

#include "core/game.h"
#include "platform/awaiting_player.h"
#include "platform/event_wait.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/twips.h"

#include <QCoreApplication>

namespace storyloom {

void StartGameVideo(Game& game, const QString& path, const GameVideoPlacement& where) {
    GameServices& services = game.Services();
    FrameVideo video;
    video.path = path;
    if (where.inCutSceneArea) {
        game.CutSceneArea->Move(PixelsToTwips(where.left), PixelsToTwips(where.top), PixelsToTwips(where.width),
                                PixelsToTwips(where.height));
        video.inCutSceneArea = true;
        services.PlayMovieWithStop(video);
        game.CutSceneArea->ZOrder(0);
        QCoreApplication::processEvents();
        game.CutSceneArea->SetVisible(true);
        return;
    }
    if (!where.naturalSize) {
        video.stretched = true;
        video.left = where.left;
        video.top = where.top;
        video.width = where.width;
        video.height = where.height;
    }
    services.PlayMovieWithStop(video);
}

void WaitWhileGameVideoPlays(Game& game) {
    GameServices& services = game.Services();
    services.SetScreenPointerArrow();
    auto playing = [&game] {
        const QString status = game.Services().MovieStatus().toLower();
        // An empty status also counts as ended, so without a video link in the chain (which
        // returns an empty QString) the wait returns at once.
        return status != QStringLiteral("stopped") && !status.isEmpty() && !game.StopMovie;
    };
    if (playing()) {
        AwaitingPlayer awaiting;
        while (playing()) {
            LetEventsRunUntil([&] { return !playing(); }, 100);
            // Hidden again after every 100 ms slice, so a bar opened by a right click during the
            // video goes away.
            game.Services().HideMenus();
        }
    }
    services.SetScreenPointerDefault();
}

} // namespace storyloom
