// The menu bar of the game window: the tree, when its menus show, and the
// commands that belong to the frame engine.
#include "core/game_menus.h"

#include "core/game.h"
#include "core/game_flags.h"
#include "effects/rippling_water.h"
#include "effects/transitions_module.h"
#include "platform/file_lookup.h"
#include "platform/settings_store.h"
#include "project/interface_texts.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "project/project_paths.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

namespace storyloom {

namespace {

const QString kObjectName = QStringLiteral("GameMenus");

// Names frame entries by index, e.g. "mnuFrameName(3)", so items_ and Item can find each one;
// index 0 is the hidden template entry made in the constructor.
QString FrameItemName(int index) { return QStringLiteral("mnuFrameName(%1)").arg(index); }

// A stored choice as a Boolean: "True"/"False" or a number.
bool StoredBoolean(const QString& text) {
    // Trims and compares ignoring case, so " TRUE " is true; other text is read as a number, where
    // "0" gives false and "2.5" true, and text like "yes" throws TypeMismatch.
    const QString value = text.trimmed();
    if (value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    if (value.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) throw RuntimeError(RuntimeError::TypeMismatch);
    return number != 0;
}

// Settings are kept per project, in a section named after the project.
QString SettingsSection() { return ProjectInfo().ProjectName; }

} // namespace

// Parenting to the game lets Of find this object by name and ties its lifetime to the window.
GameMenus::GameMenus(Game& game) : QObject(&game), game_(game) {
    setObjectName(kObjectName);
    QMenuBar* bar = game.menuBar();
    // The bar belongs to the game picture's window on every platform.
    bar->setNativeMenuBar(false);

    // items_ keys every item by name, and later code reaches them with items_.at, which throws for
    // a name never added.
    AddItem(QStringLiteral("mnuExit"), QStringLiteral("Уйти"), nullptr, [this] { game_.mnuExit_Click(); });
    QMenu* options = AddMenu(QStringLiteral("mnuOptions"), QStringLiteral("Опции  "), nullptr);
    AddItem(QStringLiteral("mnuDisableTransitions"), QStringLiteral("Выкл. переходы     "), options,
            [this] { mnuDisableTransitions_Click(); });
    AddItem(QStringLiteral("mnuDisableEffects"), QStringLiteral("Выкл. эффекты            "), options,
            [this] { mnuDisableEffects_Click(); });
    AddItem(QStringLiteral("mnuLoadGame"), QStringLiteral("Загрузить..."), nullptr,
            [this] { game_.Services().mnuLoadGame_Click(); });
    AddItem(QStringLiteral("mnuSaveGame"), QStringLiteral("Сохранить..."), nullptr,
            [this] { game_.Services().mnuSaveGame_Click(); });
    QMenu* debug = AddMenu(QStringLiteral("mnuDebug"), QStringLiteral("Debug"), nullptr);
    goToFrame_ = AddMenu(QStringLiteral("mnuGoToFrame"), QStringLiteral("Go to another frame"), debug);
    AddItem(QStringLiteral("mnuCancel"), QStringLiteral("Cancel"), goToFrame_, [this] { mnuCancel_Click(); });
    AddItem(QStringLiteral("mnuNone"), QStringLiteral("-"), goToFrame_, nullptr)->setSeparator(true);
    // The index-0 template stays hidden, and RebuildFrameList never removes it.
    QAction* template0 =
        AddItem(FrameItemName(0), QStringLiteral("FrameName"), goToFrame_, [this] { mnuFrameName_Click(0); });
    template0->setVisible(false);
    frameNames_[0] = template0;
    AddItem(QStringLiteral("mnuExecuteVBScript"), QStringLiteral("Execute VBS code..."), debug, [this] {
        if (ExecuteVBScriptCommand) ExecuteVBScriptCommand();
    });
    AddItem(QStringLiteral("mnuEditProcedures"), QStringLiteral("Edit VBS Procedures..."), debug, [this] {
        if (EditProceduresCommand) EditProceduresCommand();
    });
    AddItem(QStringLiteral("mnuViewVariables"), QStringLiteral("View variables status..."), debug, [this] {
        if (ViewVariablesCommand) ViewVariablesCommand();
    });
    // Made checkable after creation; the trigger handler from AddItem tests isCheckable each time
    // the item is chosen, so this still takes effect.
    items_.at(QStringLiteral("mnuDisableTransitions"))->setCheckable(true);
    items_.at(QStringLiteral("mnuDisableEffects"))->setCheckable(true);

    // Opening one of the two drop-down menus by a click.
    connect(options, &QMenu::aboutToShow, this, [this] { mnuOptions_Click(); });
    connect(debug, &QMenu::aboutToShow, this, [this] { mnuDebug_Click(); });

    // Top-level menus wait for ShowMenus.
    for (const char* name : {"mnuExit", "mnuOptions", "mnuLoadGame", "mnuSaveGame", "mnuDebug"})
        items_.at(QString::fromLatin1(name))->setVisible(false);
    // ApplyCaptions may replace built-in captions, and UpdateBar then hides the whole bar since
    // every top-level entry is hidden.
    ApplyCaptions();
    UpdateBar();
}

// Returns nullptr when the window has no direct child with this object name.
GameMenus* GameMenus::Of(const Game& game) {
    return game.findChild<GameMenus*>(kObjectName, Qt::FindDirectChildrenOnly);
}

// Items without a command, like the separator, get no trigger handler; a second call with the same
// name replaces the items_ entry.
QAction* GameMenus::AddItem(const QString& name, const QString& caption, QMenu* parent,
                            std::function<void()> onChoose) {
    QWidget* owner = parent ? static_cast<QWidget*>(parent) : static_cast<QWidget*>(game_.menuBar());
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    owner->addAction(action);
    items_[name] = action;
    if (onChoose) {
        commands_[action] = onChoose;
        connect(action, &QAction::triggered, this, [this, action] {
            // A check mark is the command's to switch, not the toolkit's.
            if (action->isCheckable()) {
                // The toolkit has already flipped the check when the item fired; flipping it back
                // with signals blocked restores the old state, so only the command, e.g.
                // SwitchCheckMark, sets the new one.
                const QSignalBlocker blocker(action);
                action->setChecked(!action->isChecked());
            }
            const auto command = commands_.find(action);
            if (command != commands_.end()) {
                // Copied before running so the callable stays alive even if the command changes
                // commands_, as RebuildFrameList does.
                const std::function<void()> run = command->second;
                run();
            }
        });
    }
    return action;
}

// The menu's own action gets the same name, so Show, IsShown and Item work on submenus as on plain
// items.
QMenu* GameMenus::AddMenu(const QString& name, const QString& caption, QMenu* parent) {
    QWidget* owner = parent ? static_cast<QWidget*>(parent) : static_cast<QWidget*>(game_.menuBar());
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(name);
    QAction* action = menu->menuAction();
    action->setObjectName(name);
    owner->addAction(action);
    items_[name] = action;
    return menu;
}

QAction* GameMenus::Item(const QString& name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

// Captions come from the project's interface texts by entry number; an empty text keeps the
// built-in caption.
void GameMenus::ApplyCaptions() {
    const std::pair<const char*, int> captions[] = {
        {"mnuLoadGame", 2},  {"mnuSaveGame", 8},           {"mnuExit", 12},
        {"mnuOptions", 49},  {"mnuDisableTransitions", 50}, {"mnuDisableEffects", 51},
    };
    for (const auto& [name, entry] : captions) {
        const QString text = UiTexts(entry);
        if (!text.isEmpty()) items_.at(QString::fromLatin1(name))->setText(text);
    }
}

void GameMenus::Show(const QString& name, bool visible) { items_.at(name)->setVisible(visible); }

bool GameMenus::IsShown(const QString& name) const { return items_.at(name)->isVisible(); }

// The bar shows only while at least one of the five top-level entries is visible.
void GameMenus::UpdateBar() {
    bool any = false;
    for (const char* name : {"mnuExit", "mnuOptions", "mnuLoadGame", "mnuSaveGame", "mnuDebug"})
        any = any || IsShown(QString::fromLatin1(name));
    game_.menuBar()->setVisible(any);
}

// Does nothing when the project disables the menu bar; Options is hidden when both of its items
// would be, and Debug is always hidden here, so only ShowDebugMenu reveals it.
void GameMenus::ShowMenus() {
    const ProjectInformation& info = ProjectInfo();
    if (info.DisableMenuBar) return;
    Show(QStringLiteral("mnuExit"), true);
    Show(QStringLiteral("mnuSaveGame"), !info.DisableSaveGame);
    Show(QStringLiteral("mnuLoadGame"), !info.DisableLoadGame);
    if (info.HideTransitionsOption && info.HideEffectsOption) {
        Show(QStringLiteral("mnuOptions"), false);
    } else {
        Show(QStringLiteral("mnuDisableTransitions"), !info.HideTransitionsOption);
        Show(QStringLiteral("mnuDisableEffects"), !info.HideEffectsOption);
        Show(QStringLiteral("mnuOptions"), true);
    }
    Show(QStringLiteral("mnuDebug"), false);
    menuPulledDown_ = false;
    UpdateBar();
}

void GameMenus::HideMenus() {
    // Played in a window, or once the game is stopped, the menus stay.
    if (!ProjectInfo().RunInWindow && !GameFlags().GameStopped) {
        for (const char* name : {"mnuExit", "mnuSaveGame", "mnuLoadGame", "mnuOptions", "mnuDebug"})
            if (IsShown(QString::fromLatin1(name))) Show(QString::fromLatin1(name), false);
        UpdateBar();
    }
    // The pulled-down mark is cleared even when the menus stay.
    menuPulledDown_ = false;
}

// mnuExit serves as the marker because ShowMenus shows it whenever it shows anything.
bool GameMenus::MenusShown() const { return IsShown(QStringLiteral("mnuExit")); }

void GameMenus::ShowDebugMenu() {
    Show(QStringLiteral("mnuDebug"), true);
    UpdateBar();
}

bool GameMenus::DebugMenuShown() const { return IsShown(QStringLiteral("mnuDebug")); }

void GameMenus::mnuOptions_Click() {
    // Only in full-screen play; the mark is what MenuPulledDown reports to
    // ToggleMenusOnRightClick, which then keeps the menus shown.
    if (!ProjectInfo().RunInWindow) menuPulledDown_ = true;
}

void GameMenus::mnuDebug_Click() {
    if (!ProjectInfo().RunInWindow) menuPulledDown_ = true;
}

void GameMenus::mnuCancel_Click() { HideMenus(); }

// Opens the frame named by the entry's caption, without a transition; an unknown index does
// nothing.
void GameMenus::mnuFrameName_Click(int Index) {
    const auto it = frameNames_.find(Index);
    if (it == frameNames_.end()) return;
    game_.OpenFrame(it->second->text(), false, 0, 0);
}

// Drops every frame entry except template 0 from items_, commands_ and the submenu, deleting each
// later, then adds one visible entry per *.fme file in the frames folder, sorted by name ignoring
// case, hidden files included.
void GameMenus::RebuildFrameList() {
    for (auto it = frameNames_.begin(); it != frameNames_.end();) {
        if (it->first == 0) {
            ++it;
            continue;
        }
        items_.erase(it->second->objectName());
        commands_.erase(it->second);
        goToFrame_->removeAction(it->second);
        it->second->deleteLater();
        it = frameNames_.erase(it);
    }
    QDir folder(NativePath(ProjectPaths().FramesPath));
    const QStringList files =
        folder.entryList({QStringLiteral("*.fme")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (int k = 0; k < files.size(); ++k) {
        // Shorter names cannot be a frame name with its extension; their
        // index stays free.
        if (files[k].size() < 5) continue;
        // The index follows the file's place in the sorted list, so "Hall.fme" listed first
        // becomes entry 1 with caption "Hall"; a skipped name like ".fme" leaves its index unused.
        const int index = k + 1;
        QAction* item = AddItem(FrameItemName(index), files[k].left(files[k].size() - 4), goToFrame_,
                                [this, index] { mnuFrameName_Click(index); });
        item->setVisible(true);
        frameNames_[index] = item;
    }
}

// A missing key reads as "False"; each key is read in its own step, so a value StoredBoolean
// rejects reaches RunStepsIgnoringErrors apart from the other key.
void GameMenus::LoadMenuSettings() {
    SettingsStore& store = SettingsStore::Current();
    const QString application = QStringLiteral("Software");
    RunStepsIgnoringErrors({
        [&] {
            SetTransitionsDisabled(StoredBoolean(store.Get(application, SettingsSection(),
                                                           TransitionsModule::kDisableTransitionsKey,
                                                           QStringLiteral("False"))));
        },
        [&] {
            SetEffectsDisabled(StoredBoolean(
                store.Get(application, SettingsSection(), RipplingWater::kDisableEffectsKey, QStringLiteral("False"))));
        },
    });
}

// The check mark itself holds the setting; no separate field backs it.
bool GameMenus::TransitionsDisabled() const { return items_.at(QStringLiteral("mnuDisableTransitions"))->isChecked(); }

void GameMenus::SetTransitionsDisabled(bool disabled) {
    items_.at(QStringLiteral("mnuDisableTransitions"))->setChecked(disabled);
}

bool GameMenus::EffectsDisabled() const { return items_.at(QStringLiteral("mnuDisableEffects"))->isChecked(); }

void GameMenus::SetEffectsDisabled(bool disabled) { items_.at(QStringLiteral("mnuDisableEffects"))->setChecked(disabled); }

// Flips the mark and saves "True" or "False", text that StoredBoolean reads back in
// LoadMenuSettings.
void GameMenus::SwitchCheckMark(const QString& name, const QString& key) {
    QAction* item = items_.at(name);
    item->setChecked(!item->isChecked());
    SettingsStore::Current().Save(QStringLiteral("Software"), SettingsSection(), key,
                                  item->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void GameMenus::mnuDisableTransitions_Click() {
    // A set EnableOrDisableTransitions hook takes over entirely; the local toggle runs only
    // without one.
    if (EnableOrDisableTransitions)
        EnableOrDisableTransitions();
    else
        SwitchCheckMark(QStringLiteral("mnuDisableTransitions"), TransitionsModule::kDisableTransitionsKey);
}

void GameMenus::mnuDisableEffects_Click() {
    if (EnableOrDisableEffects)
        EnableOrDisableEffects();
    else
        SwitchCheckMark(QStringLiteral("mnuDisableEffects"), RipplingWater::kDisableEffectsKey);
}

// Returns false for unknown names, separators, and anything hidden or inside a hidden menu.
bool GameMenus::Choose(const QString& name) {
    QAction* item = Item(name);
    if (!item || item->isSeparator()) return false;
    // Shown itself and inside menus that are all shown.
    for (QAction* step = item; step;) {
        if (!step->isVisible()) return false;
        QMenu* menu = qobject_cast<QMenu*>(step->parent());
        // A submenu's own action has the submenu as its parent, so the walk climbs one level
        // further; it ends at the bar, which is not a QMenu, e.g. mnuCancel checks itself, then Go
        // to another frame, then Debug.
        if (step->menu() && step->menu() == menu) menu = qobject_cast<QMenu*>(menu->parent());
        step = menu ? menu->menuAction() : nullptr;
    }
    // The two drop-downs only record the pull-down instead of opening; other submenus such as
    // mnuGoToFrame do nothing yet still count as chosen.
    if (name == QStringLiteral("mnuOptions")) {
        mnuOptions_Click();
    } else if (name == QStringLiteral("mnuDebug")) {
        mnuDebug_Click();
    } else if (!item->menu()) {
        item->trigger();
    }
    return true;
}

QJsonObject GameMenus::State() const {
    QJsonObject state;
    // Maps every item name, frame entries included, to its visibility.
    for (const auto& [name, item] : items_) state.insert(name, item->isVisible());
    return state;
}

bool MenuPulledDown(const Game& game) {
    // False when the window has no menus.
    const GameMenus* menus = GameMenus::Of(game);
    return menus && menus->MenuPulledDown();
}

void ToggleMenusOnRightClick(Game& game) {
    GameServices& services = game.Services();
    // A right click shows hidden menus, and hides shown ones unless a drop-down has been pulled
    // down.
    if (!services.MenusVisible())
        services.ShowMenus();
    else if (!MenuPulledDown(game))
        services.HideMenus();
}

} // namespace storyloom
