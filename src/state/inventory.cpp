// The inventory strip and its items. Items are slots of the PickedObject
// control array in the order they were picked up; a removed item's followers
// move up one slot each, taking over its place, so that the strip never has
// gaps and slot numbers stay what saved games and scripts count with.
#include "state/inventory.h"

#include "core/click_handling.h"
#include "core/game.h"
#include "core/game_flags.h"
#include "core/game_menus.h"
#include "platform/display_pass_clock.h"
#include "platform/file_lookup.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/timer_control.h"
#include "project/error_report.h"
#include "project/locate_project_file.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/record_reader.h"
#include "state/inventory_layout.h"
#include "state/item_combination.h"

#include <QFont>
#include <QJsonArray>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace storyloom {

namespace {

// Of finds this inventory among the game's direct children by this name, which the constructor
// sets.
constexpr const char* kObjectName = "Inventory";
// Where no background picture covers it, the strip is a dark band that sets
// the icons apart from the frame below.
constexpr VbColor kStripColor = 0x202020;

// An empty name or "default", in any letter case, means the project chose no picture of its own.
bool IsDefaultName(const QString& name) {
    return name.isEmpty() || name.compare(QStringLiteral("default"), Qt::CaseInsensitive) == 0;
}

// A picture of the inventory folder, or nothing when the project names none
// or the file is not there.
std::optional<QString> InventoryPicturePath(const QString& name) {
    if (IsDefaultName(name)) return std::nullopt;
    const QString path = ProjectPaths().InventoryPath + name;
    if (!FileExists(path)) return std::nullopt;
    return NativePath(path);
}

} // namespace

// The game window is the QObject parent, so the inventory goes when the window goes; every control
// starts hidden until ResetInventory places and shows it.
Inventory::Inventory(Game& game, std::unique_ptr<PassClock> clock)
    : QObject(&game), game_(game), clock_(clock ? std::move(clock) : std::make_unique<DisplayPassClock>()) {
    setObjectName(QString::fromLatin1(kObjectName));

    // The strip sits in the game's PictureBox, and the background and item slots sit inside the
    // strip, so moving the strip moves them all.
    Inventory1 = new PictureBoxControl(QStringLiteral("Inventory1"), &game);
    Inventory1->SetContainer(game.PictureBox);
    Inventory1->SetBackColor(kStripColor);
    Inventory1->SetVisible(false);

    Inventory_Background = new ImageControl(QStringLiteral("Inventory_Background"), &game);
    Inventory_Background->SetContainer(Inventory1);
    Inventory_Background->SetVisible(false);

    auto* slot0 = new ImageControl(QStringLiteral("PickedObject"), &game);
    slot0->SetContainer(Inventory1);
    slot0->SetVisible(false);
    // Slot 0 is the array's template and never holds an item; AddPickedObject loads slots 1 and up
    // from it.
    PickedObject = std::make_unique<ControlArray<ImageControl>>(slot0);

    Inventory2 = new ImageControl(QStringLiteral("Inventory2"), &game);
    Inventory2->SetContainer(game.PictureBox);
    Inventory2->SetPicture(BuiltInButtonPicture());
    Inventory2->SetVisible(false);

    ConnectEvents();
}

Inventory::~Inventory() = default;

Inventory* Inventory::Of(const Game& game) {
    return game.findChild<Inventory*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
}

Inventory& InstallInventory(Game& game, std::unique_ptr<PassClock> clock) {
    auto* inventory = new Inventory(game, std::move(clock));
    game.Services().Append(inventory);
    ActionServices::Install(inventory);
    return *inventory;
}

void Inventory::ConnectEvents() {
    auto towardsOpen = [this](VisualControl&, const MouseEventArgs&) { OpenInventoryStrip(); };
    Inventory1->events.mouseMove = towardsOpen;
    Inventory2->events.mouseMove = towardsOpen;
    Inventory_Background->events.mouseMove = towardsOpen;
    ImageControl& slot0 = PickedObject->Item(0);
    // Loaded slots copy their template's handlers.
    slot0.events.mouseMove = towardsOpen;
    // Each handler asks the slot for its index when the event comes, so one handler on the
    // template serves every loaded slot.
    slot0.events.mouseDown = [this](VisualControl& slot, const MouseEventArgs& args) {
        PickedObject_MouseDown(qint16(slot.Index()), args);
    };
    slot0.events.dragDrop = [this](VisualControl& slot, VisualControl& source, double, double) {
        PickedObject_DragDrop(qint16(slot.Index()), source);
    };
    // TimerInventory belongs to the game window; its tick ends the hold-open that a pop-up starts.
    game_.TimerInventory->onTimer = [this](TimerControl&) { TimerInventory_Timer(); };
}

bool Inventory::Enabled() const { return ProjectInfo().InventoryEnabled; }

Picture Inventory::BuiltInButtonPicture() {
    // Drawn once, on the first call, and the same picture is handed out on every later call.
    static const Picture picture = [] {
        QImage image(90, 24, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(192, 192, 192));
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Inventory"));
        return Picture(image);
    }();
    return picture;
}

Picture Inventory::MissingIconPicture() {
    // Built lazily like the button picture and shared by every item whose icon fails.
    static const Picture picture = [] {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(QColor(64, 64, 64));
        QPainter painter(&image);
        painter.setPen(QPen(QColor(192, 192, 192), 2));
        painter.drawRect(QRect(1, 1, 30, 30));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("?"));
        return Picture(image);
    }();
    return picture;
}

// The reset of the window: no items, the strip closed, the pictures set.
void Inventory::DestroyItemSlots() { PickedObject->UnloadAbove(0); }

void Inventory::ResetInventory() {
    // Direction 0 stops a slide that is still running at its next pass, and the hold-open is
    // dropped.
    InventoryDirection = 0;
    InventoryHoldOpen = false;
    const ProjectInformation& info = ProjectInfo();
    ImageControl& slot0 = PickedObject->Item(0);
    for (VisualControl* control : {static_cast<VisualControl*>(&slot0), static_cast<VisualControl*>(Inventory1),
                                   static_cast<VisualControl*>(Inventory2),
                                   static_cast<VisualControl*>(Inventory_Background)})
        game_.Services().ApplyDefaultPointer(*control);
    if (Enabled()) {
        // StripHeight(0) is one row's height; the strip is placed that far above the top, that is
        // closed, and as wide as the game: 640 pixels give 9600 twips.
        const int height = InventoryLayout::OfProject().StripHeight(0);
        Inventory1->Move(0, -height, double(info.GameWidth) * 15, height);
        Inventory2->Move(0, 0, Inventory2->Width(), Inventory2->Height());
        Inventory1->SetVisible(true);
        // The template moves back into the strip, since a reset with the inventory disabled puts
        // it in the PictureBox.
        slot0.SetContainer(Inventory1);
        Load_InventoryBackground();
        // A reset leaves no items, so HideEmptyInventory decides the button's visibility.
        Inventory2->SetVisible(!info.HideEmptyInventory);
    } else {
        slot0.SetContainer(game_.PictureBox);
        Inventory1->SetVisible(false);
        Inventory2->SetVisible(false);
    }
}

void Inventory::Load_InventoryBackground() {
    const ProjectInformation& info = ProjectInfo();
    auto clearBackground = [this] {
        Inventory_Background->SetVisible(false);
        Inventory_Background->SetPicture(Picture());
    };
    // The pictures are a decoration: one that cannot be read leaves the
    // strip as it was.
    RunGuarded(
        [&] {
            // The built-in button picture goes in first, so a missing or unreadable custom one
            // leaves the button usable.
            Inventory2->SetPicture(BuiltInButtonPicture());
            if (!info.InventoryEnabled || !info.CustomInventoryPictures) {
                clearBackground();
                return;
            }
            if (const auto background = InventoryPicturePath(info.InventoryBackgroundPicture)) {
                Inventory_Background->SetPicture(PictureCache::Instance().Load(*background));
                // Example: a strip 1500 twips high with a 1200 twip picture puts the picture's top
                // at 300, its bottom on the strip's bottom edge.
                BottomAlignBackground();
                Inventory_Background->SetVisible(true);
            } else {
                clearBackground();
            }
            // The button picture is replaced only when its file exists; otherwise the built-in one
            // stays.
            if (const auto button = InventoryPicturePath(info.InventoryButtonPicture))
                Inventory2->SetPicture(PictureCache::Instance().Load(*button));
        },
        [](const RuntimeError&) {});
}

void Inventory::BottomAlignBackground() {
    // Top is strip height minus picture height, so the bottoms line up; a picture taller than the
    // strip gets a negative top and shows only its lower part.
    Inventory_Background->Move(0, Inventory1->Height() - Inventory_Background->Height(), Inventory_Background->Width(),
                               Inventory_Background->Height());
}

void Inventory::SetStripHeightFor(int n) {
    const double oldHeight = Inventory1->Height();
    const int height = InventoryLayout::OfProject().StripHeight(n);
    // A closed strip stays closed when it grows: its new row must not peek
    // into the frame.
    const bool closed = Inventory1->Top() <= -oldHeight;
    // Example: old height 1500 with top -1500 counts as closed; growing to 2400 moves the top to
    // -2400, while an open strip keeps its top.
    Inventory1->Move(Inventory1->Left(), closed ? -height : Inventory1->Top(), Inventory1->Width(), height);
    // The background follows the new height only while shown.
    if (Inventory_Background->Visible()) BottomAlignBackground();
}

void Inventory::AddPickedObject(const QString& ObjectName, bool bDoNotPopup) {
    QString iconFile;
    bool iconMissing = false;
    const bool added = RunGuarded(
        [&] {
            // The pop-up timer is stopped before anything else; a pop-up at the end starts it
            // afresh.
            game_.TimerInventory->SetEnabled(false);
            // The item's .obj record in the areas folder names its icon file; a failure here adds
            // nothing and leads to the report below with an empty icon name.
            iconFile = RecordReader::Open(ProjectPaths().AreasPath + ObjectName + QStringLiteral(".obj")).ReadString();
            // The count goes up first, so the new item takes the slot after the last one.
            const qint16 n = ++game_.ObjectsCount;
            ImageControl& slot = PickedObject->Load(n);
            // With default gaps and width, item 16 opens row 1 at column 0: x = 150, y = 150 + 630
            // = 780 twips.
            const QPoint where = InventoryLayout::OfProject().SlotPosition(n);
            slot.Move(where.x(), where.y(), slot.Width(), slot.Height());
            // The item is held from here on, whatever becomes of its icon.
            slot.SetTag(ObjectName);
            slot.SetToolTipText(ObjectName);
            Picture icon;
            // A separate guard keeps an unreadable icon from undoing the add: the item stays,
            // shows the placeholder and is flagged for the report.
            const bool loaded = RunGuarded(
                [&] {
                    icon = PictureCache::Instance().Load(
                        NativePath(LocateProjectFile(ProjectPaths().AreasPath + iconFile)));
                },
                [](const RuntimeError&) {});
            if (!loaded) {
                iconMissing = true;
                icon = MissingIconPicture();
            }
            slot.SetPicture(icon);
            slot.SetDragIcon(icon);
            slot.SetVisible(true);
            slot.ZOrder(0);
            if (Enabled()) {
                // The strip grows to the row of item n, and the button shows even under
                // HideEmptyInventory since the inventory is no longer empty.
                SetStripHeightFor(n);
                Inventory2->SetVisible(true);
            }
        },
        [](const RuntimeError&) {});
    // A failed add and a missing icon share one message.
    if (!added || iconMissing)
        ReportError(QStringLiteral(" Unable to pick up the item named '") + ObjectName +
                    QStringLiteral("'. The item may be unavailable, or the icon '") + iconFile +
                    QStringLiteral("' associated to the item may be corrupt."));
    if (!added) return;
    if (ProjectInfo().OpenInventoryOnPickUp && !bDoNotPopup) {
        // The hold makes the slide loop keep opening even if the pointer leaves, until
        // TimerInventory fires.
        InventoryHoldOpen = true;
        // Opening runs the slide loop, which lets events run; if the window closes meanwhile this
        // object is deleted with it, so nothing is touched after that.
        QPointer<Inventory> alive(this);
        OpenInventoryStrip();
        if (!alive) return;
        // Disabling and then enabling restarts the timer's interval from now.
        game_.TimerInventory->SetEnabled(false);
        game_.TimerInventory->SetEnabled(true);
    }
}

void Inventory::RemovePickedObject(qint16 ObjectIndex) {
    // Errors, including an out-of-range index, are reported with this message by RunProcedure.
    RunProcedure({QStringLiteral(" Unable to remove the item from the inventory."), false, false}, [&] {
        const qint16 count = game_.ObjectsCount;
        // A slot that holds no item removes nothing (rather than the last item).
        if (ObjectIndex < 1 || ObjectIndex > count) throw RuntimeError(RuntimeError::SubscriptOutOfRange);
        // Example: four items, removing 2: slot 2 takes slot 3's picture, drag icon, tag and tool
        // tip, slot 3 takes slot 4's, and slot 4 is unloaded; slot positions never change.
        for (qint16 i = ObjectIndex; i < count; ++i) {
            ImageControl& slot = PickedObject->Item(i);
            const ImageControl& next = PickedObject->Item(i + 1);
            slot.SetPicture(next.GetPicture());
            slot.SetDragIcon(next.DragIcon());
            slot.SetTag(next.Tag());
            slot.SetToolTipText(next.ToolTipText());
        }
        PickedObject->Unload(count);
        --game_.ObjectsCount;
        // With the inventory disabled there is no strip to resize or button to hide.
        if (!Enabled()) return;
        // Resizing the strip bottom-aligns the background already.
        if (game_.ObjectsCount >= 1)
            SetStripHeightFor(game_.ObjectsCount);
        else if (Inventory_Background->Visible())
            BottomAlignBackground();
        // The button hides only when the last item goes and the project hides an empty inventory.
        if (game_.ObjectsCount == 0 && ProjectInfo().HideEmptyInventory) Inventory2->SetVisible(false);
    });
}

void Inventory::PickOrNotPickObject(qint16 AreaIndex) {
    // The current frame's .fm4 file holds one record per area; a frame without one gives no item.
    const QString path = ProjectPaths().FramesDataPath + game_.CurrentFrameName + QStringLiteral(".fm4");
    if (!FileExists(path)) return;
    QString item;
    bool pick = false;
    RunGuarded(
        [&] {
            RecordReader file = RecordReader::Open(path);
            // Reading stops as soon as the game is stopped.
            while (!file.AtEnd() && !GameFlags().GameStopped) {
                file.SkipItem(); // the record's head
                // A record for another area is skipped up to and past its separator.
                if (file.ReadInteger() != AreaIndex) {
                    while (!file.NextIsSeparator()) file.SkipItem();
                    if (!file.AtEnd()) file.SkipItem();
                    continue;
                }
                // Eight items follow the area index; the next one equal to 1 means the area gives
                // an item, whose name comes after it.
                file.SkipItems(8);
                pick = RecordItemNumber(file.ReadItem()) == 1;
                if (pick) item = file.ReadString();
                // Only the first record for the area counts.
                return;
            }
        },
        [](const RuntimeError& error) {
            // Errors are not reported once the game has stopped.
            if (!GameFlags().GameStopped)
                ReportErrorWithDescription(QStringLiteral(" Error in the \"PickOrNotPickObject\" procedure.\r\n\r\n"),
                                           error);
        });
    // The file is closed before the item comes: picking up may let events run.
    if (pick) AddPickedObject(item, false);
}

QString Inventory::ItemTag(qint16 slot) const {
    // Slot 0 is the template, and Find gives nullptr for a slot not loaded, so both give an empty
    // name.
    const ImageControl* item = slot >= 1 ? PickedObject->Find(slot) : nullptr;
    return item ? item->Tag() : QString();
}

QJsonArray Inventory::InventoryNames() const {
    QJsonArray names;
    // Names in slot order, slot 1 first.
    for (qint16 slot = 1; slot <= game_.ObjectsCount; ++slot) names.append(ItemTag(slot));
    return names;
}

void Inventory::BringInventoryToFront() {
    for (qint16 slot = 1; slot <= game_.ObjectsCount; ++slot)
        if (ImageControl* item = PickedObject->Find(slot)) item->ZOrder(0);
    // Items come to the front within the strip, then the button, then the strip last so that it
    // ends above the button.
    Inventory2->ZOrder(0);
    Inventory1->ZOrder(0);
}

void Inventory::OpenInventoryStrip() {
    // The direction is set even during a slide: the running loop reads it each pass and turns
    // round rather than a second loop starting.
    InventoryDirection = 1;
    if (Enabled() && !moving_) Inventory_Move();
}

void Inventory::CloseInventoryStrip() {
    // Same as opening: a running slide picks up the new direction on its next pass.
    InventoryDirection = 2;
    if (Enabled() && !moving_) Inventory_Move();
}

void Inventory::Inventory_Move() {
    const ProjectInformation& info = ProjectInfo();
    QPointer<Inventory> alive(this);
    // moving_ keeps Open and Close from starting a nested loop while WaitForNextPass lets events
    // run.
    moving_ = true;
    double last = clock_->Now();
    for (;;) {
        const double height = Inventory1->Height();
        const double top = Inventory1->Top();
        // The loop ends at direction 0, or once the strip is fully open (top 0) or fully closed
        // (top at minus its height).
        if (InventoryDirection == 0 || (InventoryDirection == 1 && top >= 0) ||
            (InventoryDirection == 2 && top <= -height))
            break;
        // During a hold every pass goes towards open, whatever was asked.
        if (InventoryHoldOpen) InventoryDirection = 1;
        // The step is measured, not fixed: it covers the part of the height
        // that the time since the last pass is of the whole slide, and at
        // least one pixel so that a slide always ends.
        const double now = clock_->Now();
        // Example: a 1500 twip strip and 0.05 s since the last pass give 1500 × 0.05 / 0.3 = 250
        // twips.
        const double step = std::max(15.0, height * (now - last) / kSlideSeconds);
        last = now;
        const bool opening = InventoryDirection == 1;
        // Without animation for this direction the strip jumps to its end, and the next pass ends
        // the loop.
        if (opening ? !info.InventoryOpenAnimated : !info.InventoryCloseAnimated) {
            Inventory1->SetTop(opening ? 0 : -height);
            continue;
        }
        // The new top is rounded and clamped to the end place, so it never overshoots.
        const double next = opening ? std::min(0.0, std::round(top + step)) : std::max(-height, std::round(top - step));
        Inventory1->SetTop(next);
        clock_->WaitForNextPass();
        // The window may have closed during the wait; then nothing more is touched, moving_
        // included.
        if (!alive) return;
    }
    moving_ = false;
}

void Inventory::TimerInventory_Timer() {
    // The tick is used once: the timer stops and the hold ends.
    game_.TimerInventory->SetEnabled(false);
    InventoryHoldOpen = false;
    // Closing here happens only when the project animates closing.
    if (ProjectInfo().InventoryCloseAnimated) CloseInventoryStrip();
}

void Inventory::HideInventoryButton() {
    RunGuarded(
        [&] {
            if (!Enabled()) return;
            // The strip jumps to its closed place at once, with no slide.
            Inventory1->SetTop(-Inventory1->Height());
            Inventory2->SetVisible(false);
        },
        [](const RuntimeError& error) { ReportErrorWithDescription(QStringLiteral(" Error hiding inventory. "), error); });
}

void Inventory::ShowInventoryButton() {
    RunGuarded([&] { if (Enabled()) Inventory2->SetVisible(true); },
               [](const RuntimeError& error) {
                   ReportErrorWithDescription(QStringLiteral(" Error displaying inventory. "), error);
               });
}

void Inventory::PickedObject_MouseDown(qint16 Index, const MouseEventArgs& args) {
    // Any press stops a playing movie and asks for an interrupt; while video plays nothing else
    // happens.
    GameServices& services = game_.Services();
    game_.StopMovie = true;
    GameFlags().InterruptRequested = true;
    if (IsVideoPlaying(game_)) return;
    // The right button shows the menus, or hides them unless one is pulled down.
    if (args.button == kRightButton) {
        if (!services.MenusVisible())
            services.ShowMenus();
        else if (!MenuPulledDown(game_))
            services.HideMenus();
        return;
    }
    services.HideMenus();
    if (args.button != kLeftButton) return;
    ImageControl* slot = PickedObject->Find(Index);
    if (!slot) return;
    // The dragged slot is remembered for PickedObject_DragDrop and CombineItems, which read it
    // when the drop comes.
    draggedItemIndex_ = Index;
    slot->Drag(1);
}

void Inventory::PickedObject_DragDrop(qint16 Index, VisualControl& Source) {
    // Only another item dropped on a different slot combines; drops from other controls or onto
    // the item itself are ignored.
    if (Source.Name() != QStringLiteral("PickedObject") || Index == draggedItemIndex_) return;
    CombineItems(game_, *this, draggedItemIndex_, Index);
}

} // namespace storyloom
