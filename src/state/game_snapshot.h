#pragma once

#include "state/saved_game_file.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace storyloom {

class Game;

// What saving and loading need from parts of the game that live outside the
// game window: the inventory, the object timers and the display mode a
// script asked for. Each part fills its entry from its own file. Without an
// entry the items go through the actions' inventory services (ItemTag of
// slots 1 to ObjectsCount, AddPickedObject), and there is no running object
// timer and no display change.
struct SavedGameHooks {
    // The names (Tag) of the items held, slot 1 first.
    std::function<QStringList(const Game& game)> PickedItems;
    // Puts an item back into the inventory (AddPickedObject, popping the
    // strip up as picking it up would).
    std::function<void(Game& game, const QString& item)> AddPickedObject;
    // True while any object timer is enabled with an interval above 0:
    // a script that asks for the load window then gets nothing.
    std::function<bool(const Game& game)> AnyObjectTimerRunning;
    // The display mode a script asked loaded games to use (1 to 3), or 0.
    std::function<int()> ResolutionOnLoadGame;
};

SavedGameHooks& SavedGameHooksInUse();
// Replaces the hooks and gives back the ones replaced.
SavedGameHooks SetSavedGameHooks(SavedGameHooks hooks);

// The state of the running game as a saved game holds it, dated `today`.
SavedGame GameSnapshot(const Game& game, const QDate& today = QDate::currentDate());

// Restores a saved game's values into the game window through the same
// routines play uses: variables the project no longer declares are ignored,
// hidden hotspots are added to the Disappear list, items go back into the
// inventory.
class GameRestorer : public SavedGameRestorer {
public:
    explicit GameRestorer(Game& game) : game_(game) {}

    void ChangeVariable(const QString& name, qint16 value) override;
    void AddDisappeared(const QString& frame, qint16 hotspot) override;
    void AddItem(const QString& item) override;
    void ClearHistory() override;
    void AppendHistory(const QString& frame) override;
    void ChangeVariant(const QString& name, const vbs::Variant& value) override;

private:
    Game& game_;
};

} // namespace storyloom
