/*
 * Passes an inventory item dropped on a hotspot's animated picture to that hotspot's action, then
 * redraws the frame's areas unless the action ended the game or opened a frame.
 */
#include "state/item_drops.h"

#include "core/click_handling.h"
#include "core/game.h"
#include "core/hotspot_actions.h"
#include "media/animated_pictures.h"
#include "platform/ui/animated_gif_control.h"

namespace storyloom {

void AniGif_DragDrop(Game& game, qint16 Index, VisualControl& Source, double X, double Y) {
    // The name is compared in lower case, so "PickedObject" matches as well.
    if (Source.Name().toLower() != QStringLiteral("pickedobject")) return;
    const AnimatedGifControl* gif = game.AniGif->Find(Index);
    if (!gif) return;
    const QPointF where = AniGifDropPosition(*gif, X, Y);
    SaveClickPos(float(where.x()), float(where.y()));
    // Unlike a drop on the hotspot, the cut-scene area and the video stay.
    const qint16 r = MakeAction(game, Index, ActionServices::Current().DraggedItemIndex());
    if (r == kActionEndsGame)
        game.StartUnloading();
    else if (r != kActionOpenedFrame)
        game.ShowOrNotShowAreas();
}

} // namespace storyloom
