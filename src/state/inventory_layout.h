#pragma once

#include <QPoint>
#include <QtGlobal>

namespace storyloom {

// Where the items of the inventory strip go, in twips. Each item gets a
// 32 x 32 pixel cell (480 twips) with the project's gaps before it; items fill
// a row from the left and then open the next row, and the strip is as high as
// the rows in use plus one gap below the last.
struct InventoryLayout {
    qint32 spacingX = 10; // InventorySpacingX, pixels
    qint32 spacingY = 10; // InventorySpacingY, pixels
    qint32 gameWidth = 640; // GameWidth, pixels

    static constexpr int kIconTwips = 480;

    // The layout of the running project.
    static InventoryLayout OfProject();

    int PitchX() const { return spacingX * 15 + kIconTwips; }
    int PitchY() const { return spacingY * 15 + kIconTwips; }
    // At least one: a game narrower than one cell still shows its items, one
    // a row, rather than dividing by nothing.
    int ItemsPerRow() const;
    // The row (0-based) of item n (1-based).
    int RowOf(int n) const;
    // The top-left corner of item n (1-based), in twips of the strip.
    QPoint SlotPosition(int n) const;
    // The strip's height when its last item is item n (1-based); n below 1
    // gives the height of one row, the strip of an empty inventory.
    int StripHeight(int n) const;
};

} // namespace storyloom
