#include "state/inventory_script_methods.h"

#include "core/game.h"
#include "platform/vbscript/native_object.h"
#include "state/inventory.h"

namespace storyloom {

namespace {

// The scripts run for the one game window of the program.
Inventory* RunningInventory() {
    Game* game = Game::Instance();
    return game ? Inventory::Of(*game) : nullptr;
}

} // namespace

void AddInventoryButtonMethods(vbs::MemberTable& table) {
    table.Method(QStringLiteral("HideInventoryButton"), 0, 0, [](vbs::Object&, vbs::Args) {
        if (Inventory* inventory = RunningInventory()) inventory->HideInventoryButton();
        return vbs::Variant();
    });
    table.Method(QStringLiteral("ShowInventoryButton"), 0, 0, [](vbs::Object&, vbs::Args) {
        if (Inventory* inventory = RunningInventory()) inventory->ShowInventoryButton();
        return vbs::Variant();
    });
}

} // namespace storyloom
