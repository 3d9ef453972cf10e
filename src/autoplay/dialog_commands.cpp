// Modal windows in the autoplay mode: `type TEXT` fills the focused text box
// of the window that holds the player, `select TEXT` picks a list entry by
// its text, `press NAME` clicks a button by its control name (Command2).
// They act on whichever modal window is open, so every window of the player
// can be driven the same way. The dump's `saves` lists the names the last
// save or load window showed.
#include "autoplay/autoplay_commands.h"
#include "autoplay/state_dump.h"
#include "state/saved_games_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

namespace storyloom {

namespace {

QWidget& ModalWindow() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window) throw AutoplayFailure{QStringLiteral("no modal window is open")};
    return *window;
}

// The text box that has the focus, or the window's first one.
QLineEdit& TextBoxOf(QWidget& window) {
    if (auto* focused = qobject_cast<QLineEdit*>(window.focusWidget())) return *focused;
    if (auto* first = window.findChild<QLineEdit*>()) return *first;
    throw AutoplayFailure{QStringLiteral("the window has no text box")};
}

const bool typeRegistered = RegisterAutoplayCommand(QStringLiteral("type"), [](const AutoplayArgs& args) {
    QLineEdit& box = TextBoxOf(ModalWindow());
    box.setFocus();
    box.setText(args.text);
});

const bool selectRegistered = RegisterAutoplayCommand(QStringLiteral("select"), [](const AutoplayArgs& args) {
    if (args.text.isEmpty()) throw AutoplayFailure{QStringLiteral("usage: select TEXT")};
    const QList<QListWidget*> lists = ModalWindow().findChildren<QListWidget*>();
    QStringList seen;
    for (QListWidget* list : lists) {
        const QList<QListWidgetItem*> found = list->findItems(args.text, Qt::MatchExactly);
        if (!found.isEmpty()) {
            list->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect);
            return;
        }
        for (int i = 0; i < list->count(); ++i) seen << list->item(i)->text();
    }
    throw AutoplayFailure{QStringLiteral("no list entry \"%1\" (entries: %2)").arg(args.text, seen.join(", "))};
});

const bool pressRegistered = RegisterAutoplayCommand(QStringLiteral("press"), [](const AutoplayArgs& args) {
    if (args.words.size() != 1) throw AutoplayFailure{QStringLiteral("usage: press NAME")};
    auto* button = ModalWindow().findChild<QAbstractButton*>(args.words[0]);
    if (!button) throw AutoplayFailure{QStringLiteral("no button %1 in the window").arg(args.words[0])};
    if (!button->isEnabled()) throw AutoplayFailure{QStringLiteral("button %1 is disabled").arg(args.words[0])};
    button->click();
});

const bool savesRegistered = RegisterDumpSection(QStringLiteral("saves"), [] {
    return QJsonValue(QJsonArray::fromStringList(LastListedSavedGames()));
});

} // namespace

} // namespace storyloom
