#pragma once

#include <QtGlobal>

namespace storyloom {

class Game;
class VisualControl;

// An inventory item dropped on the animated picture of hotspot Index at X, Y
// (twips inside the picture): the hotspot's action for that item runs, as
// for a drop on the hotspot itself. Other dragged controls do nothing. The
// position kept for scripts is relative to the picture, not to the frame.
void AniGif_DragDrop(Game& game, qint16 Index, VisualControl& Source, double X, double Y);

} // namespace storyloom
