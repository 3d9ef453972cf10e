/*
 * Copies the live game's state and project details into a SavedGame, and, through GameRestorer,
 * writes a read saved game back into the game. SavedGameHooks replace parts of both and are held
 * in one process-wide instance.
 */
#include "state/game_snapshot.h"

#include "core/game.h"
#include "core/hotspot_actions.h"
#include "project/project_information.h"

#include <utility>

namespace storyloom {

// Every member starts empty, meaning the default handling.
SavedGameHooks& SavedGameHooksInUse() {
    static SavedGameHooks hooks;
    return hooks;
}

SavedGameHooks SetSavedGameHooks(SavedGameHooks hooks) { return std::exchange(SavedGameHooksInUse(), std::move(hooks)); }

// The date comes from the caller, not the clock. Without the PickedItems hook the items are the
// tags of slots 1 to ObjectsCount, none when it is 0.
SavedGame GameSnapshot(const Game& game, const QDate& today) {
    SavedGame saved;
    saved.frame = game.CurrentFrameName;
    for (const auto& variable : game.variables.Variables) saved.variables.emplace_back(variable->Name(), variable->Value());
    for (const auto& hidden : game.variables.Disappear) saved.disappeared.emplace_back(hidden->Name(), hidden->Value());
    if (const auto& items = SavedGameHooksInUse().PickedItems)
        saved.items = items(game);
    else
        for (qint16 slot = 1; slot <= game.ObjectsCount; ++slot) saved.items << ActionServices::Current().ItemTag(slot);
    // The frame history is copied whole, in its order.
    saved.history = game.FramesHistory;
    const ProjectInformation& info = ProjectInfo();
    saved.projectName = info.ProjectName;
    saved.gameTitle = info.GameTitle;
    saved.date = today;
    for (const auto& variable : game.variables.VariablesVariant)
        saved.variants.emplace_back(variable->Name(), variable->Value());
    return saved;
}

void GameRestorer::ChangeVariable(const QString& name, qint16 value) { game_.variables.ChangeVariableValue(name, value); }

void GameRestorer::AddDisappeared(const QString& frame, qint16 hotspot) { game_.variables.Disappear.Add(frame, hotspot); }

// With the hook installed, ActionServices is not touched.
void GameRestorer::AddItem(const QString& item) {
    if (const auto& add = SavedGameHooksInUse().AddPickedObject)
        add(game_, item);
    else
        ActionServices::Current().AddPickedObject(item, false); // the strip pops up, as for a picked item
}

void GameRestorer::ClearHistory() { game_.FramesHistory.clear(); }

void GameRestorer::AppendHistory(const QString& frame) { game_.FramesHistory.append(frame); }

void GameRestorer::ChangeVariant(const QString& name, const vbs::Variant& value) {
    game_.variables.ChangeVariableVariantValue(name, value);
}

} // namespace storyloom
