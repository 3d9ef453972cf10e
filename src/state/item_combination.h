#pragma once

#include <QString>
#include <QtGlobal>

namespace storyloom {

class ActionServices;
class Game;

// The combination file of two items: the dragged item's name, "_on_", the
// target's name, ".drg", in the hotspots' folder. Names are taken as held,
// letter case included, so dropping B on A looks for another file than A on B.
QString CombinationFile(const QString& draggedName, const QString& targetName);

// The item in slot `dragged` dropped on the one in slot `target`: does what
// their combination file says (either item may go, a new one may come, a
// script may run and change the frame), or nothing when there is none. The
// items change through `inventory`, so the strip follows. A failure is
// reported as " Unable to combine items."; what changed before it stays.
void CombineItems(Game& game, ActionServices& inventory, qint16 dragged, qint16 target);

} // namespace storyloom
