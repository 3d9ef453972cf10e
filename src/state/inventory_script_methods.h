#pragma once

namespace storyloom::vbs {
class MemberTable;
}

namespace storyloom {

// Adds the Action object's HideInventoryButton and ShowInventoryButton,
// which act on the inventory of the running game window.
void AddInventoryButtonMethods(vbs::MemberTable& table);

} // namespace storyloom
