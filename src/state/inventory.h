#pragma once

#include "core/game_services.h"
#include "core/hotspot_actions.h"
#include "platform/ui/control_array.h"
#include "platform/pass_clock.h"
#include "platform/ui/picture.h"

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace storyloom {

class Game;
class ImageControl;
class PictureBoxControl;
class VisualControl;
struct MouseEventArgs;

// The player's inventory: the items picked up, as icons in a strip that
// hides above the top edge of the frame area and slides down while the
// pointer is on the inventory button or the strip, and up again when it goes
// elsewhere. Items are dragged out of it onto hotspots, animated pictures
// and each other.
//
// It is a link of both of the game window's chains: the window's reset,
// frame opening and state dump reach it as GameServices, hotspot actions,
// scripts and saved games as ActionServices. InstallInventory puts it in
// place; it lives as long as the window.
class Inventory : public QObject, public GameServices, public ActionServices {
public:
    // `clock` paces the slide; nullptr takes the display's refresh.
    Inventory(Game& game, std::unique_ptr<PassClock> clock = nullptr);
    ~Inventory() override;

    // The inventory of `game`, or nullptr when it has none.
    static Inventory* Of(const Game& game);

    // The controls, made with the inventory and owned by the window.
    PictureBoxControl* Inventory1 = nullptr;     // the strip
    ImageControl* Inventory2 = nullptr;          // the inventory button
    ImageControl* Inventory_Background = nullptr; // inside the strip
    std::unique_ptr<ControlArray<ImageControl>> PickedObject;

    // 0 none, 1 open, 2 close: where the strip should go.
    qint16 InventoryDirection = 0;
    // From an item's pop-up until TimerInventory fires: the strip stays open.
    bool InventoryHoldOpen = false;

    // ActionServices: the items.
    void PickOrNotPickObject(qint16 AreaIndex) override;
    void AddPickedObject(const QString& ObjectName, bool bDoNotPopup) override;
    void RemovePickedObject(qint16 ObjectIndex) override;
    QString ItemTag(qint16 slot) const override;
    qint16 DraggedItemIndex() const override { return draggedItemIndex_; }
    void CloseInventoryStrip() override;

    // GameServices: the window's reset, frames and dump.
    void DestroyItemSlots() override;
    void ResetInventory() override;
    bool InventoryMoving() const override { return moving_; }
    void BringInventoryToFront() override;
    QJsonArray InventoryNames() const override;

    // The slide loop: moves the strip in InventoryDirection until it is open
    // or closed, letting events run between passes so that a pointer moving
    // elsewhere turns it round. The strip crosses its own height in 0.3 s
    // whatever the machine.
    void Inventory_Move();
    // The pointer on the inventory: open it.
    void OpenInventoryStrip();
    void TimerInventory_Timer();
    void Load_InventoryBackground();

    // The script's Action.HideInventoryButton and ShowInventoryButton.
    void HideInventoryButton();
    void ShowInventoryButton();

    // Mouse events of an item slot.
    void PickedObject_MouseDown(qint16 Index, const MouseEventArgs& args);
    void PickedObject_DragDrop(qint16 Index, VisualControl& Source);

    // The strip's time to cross its own height, in seconds.
    static constexpr double kSlideSeconds = 0.3;
    // The button's picture when the project brings none: the word Inventory
    // in light grey on black, 90 x 24 pixels.
    static Picture BuiltInButtonPicture();
    // What an item whose icon cannot be read shows instead, so that the
    // player still sees it and can use it.
    static Picture MissingIconPicture();

private:
    bool Enabled() const;
    // Strip height for the rows up to item n; keeps a closed strip closed.
    void SetStripHeightFor(int n);
    void BottomAlignBackground();
    void ConnectEvents();

    Game& game_;
    std::unique_ptr<PassClock> clock_;
    bool moving_ = false;
    qint16 draggedItemIndex_ = 0;
};

// Makes the inventory of the window and joins it to both chains; called
// once, when the window is made.
Inventory& InstallInventory(Game& game, std::unique_ptr<PassClock> clock = nullptr);

} // namespace storyloom
