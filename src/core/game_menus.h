#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QMenu;

namespace storyloom {

class Game;

// The menu bar of the game window. Its menus are hidden while a game plays
// full screen: Esc or the right mouse button brings them up and the next
// click on the game takes them away again. A hidden Debug menu (revealed by
// a key sequence) lists the frames and opens the debugging windows.
//
// Menu items are QActions named as the games' documentation names them
// (mnuExit, mnuDisableEffects, mnuFrameName(2), ...). The object lives as a
// child of the game window.
class GameMenus : public QObject {
public:
    explicit GameMenus(Game& game);

    // The menus of a game window, or nullptr when it has none.
    static GameMenus* Of(const Game& game);

    // The item of that name, or nullptr.
    QAction* Item(const QString& name) const;
    // The captions the project's texts give, where they give one.
    void ApplyCaptions();

    void ShowMenus();
    void HideMenus();
    // The exit menu shows whenever the bar is up.
    bool MenusShown() const;
    void ShowDebugMenu();
    bool DebugMenuShown() const;
    // Set while a menu pulled down by a click is open: the next left click
    // on the game only closes it.
    bool MenuPulledDown() const { return menuPulledDown_; }

    // The frame list under "Go to another frame", from the frame files.
    void RebuildFrameList();
    // The two check marks from the player's stored choices.
    void LoadMenuSettings();

    // The check marks that switch transitions and effects off.
    bool TransitionsDisabled() const;
    void SetTransitionsDisabled(bool disabled);
    bool EffectsDisabled() const;
    void SetEffectsDisabled(bool disabled);

    // Commands that belong to other parts of the player. Unset, the two
    // switches invert their check mark and store it themselves.
    std::function<void()> EnableOrDisableTransitions;
    std::function<void()> EnableOrDisableEffects;
    std::function<void()> ExecuteVBScriptCommand;
    std::function<void()> EditProceduresCommand;
    std::function<void()> ViewVariablesCommand;

    // Click handlers.
    void mnuOptions_Click();
    void mnuDebug_Click();
    void mnuCancel_Click();
    void mnuFrameName_Click(int Index);
    void mnuDisableTransitions_Click();
    void mnuDisableEffects_Click();

    // Chooses an item as the player would: it must be shown, with every
    // menu above it. False when there is no such item or it is not shown.
    bool Choose(const QString& name);

    // Every item by name: whether it is set to show.
    QJsonObject State() const;

private:
    QAction* AddItem(const QString& name, const QString& caption, QMenu* parent, std::function<void()> onChoose);
    QMenu* AddMenu(const QString& name, const QString& caption, QMenu* parent);
    void Show(const QString& name, bool visible);
    bool IsShown(const QString& name) const;
    // The bar itself takes room only while one of its menus shows.
    void UpdateBar();
    void SwitchCheckMark(const QString& name, const QString& key);

    Game& game_;
    std::map<QString, QAction*> items_;
    std::map<QAction*, std::function<void()>> commands_;
    std::map<int, QAction*> frameNames_;
    QMenu* goToFrame_ = nullptr;
    bool menuPulledDown_ = false;
};

// MenuPulledDown of the window's menus; false without menus.
bool MenuPulledDown(const Game& game);

// A right click on the game: it opens the menu bar, or closes it unless one
// of its menus is pulled down (that click only closes the menu).
void ToggleMenusOnRightClick(Game& game);

} // namespace storyloom
