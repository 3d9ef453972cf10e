/*
 * Adds the Action object's two inventory button methods. Each takes no arguments, finds the
 * inventory of the window whose script calls it and, when that window has one, hands the call on;
 * both return an empty Variant, and without an inventory they do nothing.
 */
#include "state/inventory_script_methods.h"

#include "platform/vbscript/native_object.h"
#include "script/vbscript_action_module.h"
#include "state/inventory.h"

namespace storyloom {

namespace {

// The inventory of the window whose script calls the method.
Inventory* WindowInventory(vbs::Object& action) {
    return Inventory::Of(VBScriptActionModule::GameWindowOf(action));
}

} // namespace

void AddInventoryButtonMethods(vbs::MemberTable& table) {
    table.Method(QStringLiteral("HideInventoryButton"), 0, 0, [](vbs::Object& self, vbs::Args) {
        if (Inventory* inventory = WindowInventory(self)) inventory->HideInventoryButton();
        return vbs::Variant();
    });
    table.Method(QStringLiteral("ShowInventoryButton"), 0, 0, [](vbs::Object& self, vbs::Args) {
        if (Inventory* inventory = WindowInventory(self)) inventory->ShowInventoryButton();
        return vbs::Variant();
    });
}

} // namespace storyloom
