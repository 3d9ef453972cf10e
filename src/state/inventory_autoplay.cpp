// The autoplay mode's drag of an inventory item: the strip opens, the left
// button goes down on the item and up again over the target, as a player's
// hand would do it.
//     drag SLOT X Y              drops item SLOT at a pixel of the game picture
//     drag SLOT item TARGETSLOT  drops it on another item
#include "autoplay/autoplay_commands.h"
#include "autoplay/state_dump.h"
#include "core/game.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image_control.h"
#include "platform/ui/mouse_event.h"
#include "platform/ui/picture_box_control.h"
#include "state/inventory.h"

#include <QJsonObject>

namespace storyloom {

namespace {

constexpr const char* kUsage = "usage: drag SLOT X Y | drag SLOT item TARGETSLOT";

// The middle of item `slot` on the game picture.
QPoint SlotCentre(const Inventory& inventory, const Game& game, int slot) {
    const ImageControl* item = slot >= 1 && slot <= game.ObjectsCount ? inventory.PickedObject->Find(slot) : nullptr;
    if (!item) throw AutoplayFailure{QStringLiteral("no item in inventory slot %1").arg(slot)};
    const QRect rect = item->RectPx();
    return item->OriginInRootPx() + QPoint(rect.width() / 2, rect.height() / 2);
}

const bool dragRegistered = RegisterAutoplayCommand(QStringLiteral("drag"), [](const AutoplayArgs& args) {
    if (args.words.size() != 3) throw AutoplayFailure{QString::fromLatin1(kUsage)};
    Game* game = Game::Instance();
    if (!game || game->IsUnloaded()) throw AutoplayFailure{QStringLiteral("no game window")};
    Inventory* inventory = Inventory::Of(*game);
    if (!inventory) throw AutoplayFailure{QStringLiteral("no inventory")};
    const int slot = IntArgument(args, 0, kUsage);
    const bool onItem = args.words[1].compare(QStringLiteral("item"), Qt::CaseInsensitive) == 0;

    // The pointer goes to the inventory first, which opens the strip. When
    // a slide is under way (this command may run inside its pause), the
    // strip is taken to its open place at once: the running slide then ends.
    if (inventory->InventoryMoving()) {
        inventory->InventoryDirection = 1;
        inventory->Inventory1->SetTop(0);
    } else {
        inventory->OpenInventoryStrip();
    }
    const QPoint from = SlotCentre(*inventory, *game, slot);
    const QPoint to = onItem ? SlotCentre(*inventory, *game, IntArgument(args, 2, kUsage))
                             : QPoint(IntArgument(args, 1, kUsage), IntArgument(args, 2, kUsage));
    Canvas& canvas = *game->canvas;
    canvas.MoveTo(from, 0, 0);
    canvas.PressAt(from, kLeftButton, 0);
    if (!canvas.IsDragging()) throw AutoplayFailure{QStringLiteral("item %1 did not start a drag").arg(slot)};
    canvas.MoveTo(to, kLeftButton, 0);
    canvas.ReleaseAt(to, kLeftButton, 0);
});

// Where the strip stands: open, closed or on its way, in pixels.
const bool stripSectionRegistered = RegisterDumpSection(QStringLiteral("inventory_strip"), [] {
    Game* game = Game::Instance();
    Inventory* inventory = game ? Inventory::Of(*game) : nullptr;
    if (!inventory) return QJsonValue();
    const QRect strip = inventory->Inventory1->RectPx();
    return QJsonValue(QJsonObject{{QStringLiteral("visible"), inventory->Inventory1->Visible()},
                                  {QStringLiteral("open"), strip.top() >= 0},
                                  {QStringLiteral("top"), strip.top()},
                                  {QStringLiteral("height"), strip.height()},
                                  {QStringLiteral("button_visible"), inventory->Inventory2->Visible()}});
});

} // namespace

} // namespace storyloom
