/*
 * Works out, in twips, where each inventory item cell sits and how tall the strip must be, from
 * the project's spacing and game width in pixels times 15. SlotPosition and StripHeight both build
 * on RowOf, which builds on ItemsPerRow and the pitches.
 */
#include "state/inventory_layout.h"

#include "project/project_information.h"

#include <algorithm>

namespace storyloom {

InventoryLayout InventoryLayout::OfProject() {
    const ProjectInformation& info = ProjectInfo();
    return {info.InventorySpacingX, info.InventorySpacingY, info.GameWidth};
}

int InventoryLayout::ItemsPerRow() const {
    const int pitch = PitchX();
    // With the default 640 pixel width and 10 pixel gaps, 9600 / 630 gives 15 items a row; the
    // 64-bit product keeps wide games from overflowing.
    return pitch > 0 ? std::max(1, int(qint64(gameWidth) * 15 / pitch)) : 1;
}

int InventoryLayout::RowOf(int n) const { return n < 1 ? 0 : (n - 1) / ItemsPerRow(); }

QPoint InventoryLayout::SlotPosition(int n) const {
    const int column = n < 1 ? 0 : (n - 1) % ItemsPerRow();
    return {spacingX * 15 + column * PitchX(), spacingY * 15 + RowOf(n) * PitchY()};
}

int InventoryLayout::StripHeight(int n) const { return spacingY * 15 + (RowOf(n) + 1) * PitchY(); }

} // namespace storyloom
