/*
 * Carries out a drop of one inventory item on another. The pair's .drg file, when present, says
 * whether either item goes, whether a new item comes, and may carry a script that runs afterwards
 * through the script host.
 */
#include "state/item_combination.h"

#include "core/game.h"
#include "core/game_flags.h"
#include "core/hotspot_actions.h"
#include "platform/file_lookup.h"
#include "project/error_report.h"
#include "project/procedure_guard.h"
#include "project/project_paths.h"
#include "project/record_reader.h"
#include "script/script_host.h"
#include "script/vbscript_action_module.h"

namespace storyloom {

QString CombinationFile(const QString& draggedName, const QString& targetName) {
    // Example: "key" dropped on "door" looks for key_on_door.drg in the areas folder.
    return ProjectPaths().AreasPath + draggedName + QStringLiteral("_on_") + targetName + QStringLiteral(".drg");
}

void CombineItems(Game& game, ActionServices& inventory, qint16 dragged, qint16 target) {
    const QString path = CombinationFile(inventory.ItemTag(dragged), inventory.ItemTag(target));
    // A pair without a file combines to nothing.
    if (!FileExists(path)) return;
    RunProcedure({QStringLiteral(" Unable to combine items."), false, false}, [&] {
        RecordReader file = RecordReader::Open(path);
        const bool removeDragged = RecordItemNumber(file.ReadItem()) == 1;
        // Example for the next step: dragged 2 and target 5 means the target now sits in slot 4.
        if (removeDragged) inventory.RemovePickedObject(dragged);
        if (RecordItemNumber(file.ReadItem()) == 1) {
            // The dragged item's followers moved up one slot when it went.
            inventory.RemovePickedObject(removeDragged && dragged < target ? target - 1 : target);
        }
        const bool addItem = RecordItemNumber(file.ReadItem()) == 1;
        const RecordItem newItem = file.ReadItem();
        if (addItem) inventory.AddPickedObject(newItem.text, false);
        // A file that ends after the new item has no script part.
        if (file.AtEnd()) return;
        file.SkipItems(3);
        const bool runScript = file.ReadBoolean();
        const QString script = PipesToQuotes(file.ReadString());
        if (GameFlags().GameStopped) return;
        ScriptHost& host = ScriptHost::Of(game);
        // The action module is reset even when no script follows.
        host.VBScriptAction().ResetModule();
        if (script.isEmpty() || !runScript) return;
        // The script runs with hotspot number 0, and its outcome is applied right after.
        host.VBScriptAction().iHotspotNumber = 0;
        host.ExecuteVBScript(script, true);
        host.ApplyScriptOutcome();
    });
}

} // namespace storyloom
