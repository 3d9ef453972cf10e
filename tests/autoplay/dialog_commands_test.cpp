/*
 * Tests the autoplay commands type, select and press against a modal window. One test opens the
 * save-game dialog with exec() and drives it from a timer that fires inside the dialog's event
 * loop, collecting each command's failure text in order. The other test checks that all three
 * commands fail when no modal window is open.
 */
#include "autoplay/autoplay_commands.h"
#include "autoplay/state_dump.h"
#include "state/frm_save_game.h"
#include "state/save_load_fixture.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// Runs one autoplay line; its failure text, or "" when it worked.
QString RunLine(const QString& line) {
    // Splitting drops empty words, so "type My  game" gives the words "My" and "game". The text
    // after the name is passed separately and keeps the double space, which is why "My  game.sav"
    // is the file expected.
    QStringList words = line.split(' ', Qt::SkipEmptyParts);
    const QString name = words.takeFirst();
    const AutoplayCommand* command = FindAutoplayCommand(name);
    if (!command) return "unknown command " + name;
    try {
        (*command)({words, line.mid(name.size()).trimmed()});
    } catch (const AutoplayFailure& failure) {
        return failure.text;
    }
    return {};
}

TEST(DialogCommands, TypeSelectAndPressDriveTheOpenModalWindow) {
    SaveLoadFixture f;
    f.WriteSave("Old game", {"Start"});
    frmSaveGame window([] {
        SavedGame game;
        game.frame = "Cave";
        return game;
    });
    window.LoadSaveGames();
    QStringList results;
    QString typedAfterSelect;
    // The commands must run while exec() blocks, so they are queued with a zero timeout and fire
    // once the dialog's own loop is running.
    QTimer::singleShot(0, [&] {
        results << RunLine("select Old game");
        typedAfterSelect = window.Text1->text();
        // The failing select and press leave the window open; the final "press Command2" must
        // succeed, and the test then expects Saved().
        results << RunLine("type My  game") << RunLine("select Missing") << RunLine("press Command9") << RunLine("press Command2");
    });
    // Should a command fail to close it, the window must not hold the test.
    QTimer::singleShot(5000, &window, [&] { window.done(QDialog::Rejected); });
    window.exec();

    EXPECT_EQ(typedAfterSelect, "Old game");
    EXPECT_EQ(results, QStringList({"", "", "no list entry \"Missing\" (entries: Old game)",
                                    "no button Command9 in the window", ""}));
    EXPECT_TRUE(window.Saved());
    EXPECT_TRUE(f.project.Exists("My  game.sav"));
    // The dump's saves list holds only "Old game", not the newly written save.
    EXPECT_EQ(StateDump().value("saves").toArray(), QJsonArray({"Old game"}));
}

TEST(DialogCommands, FailWhenNoModalWindowIsOpen) {
    for (const char* line : {"type x", "select x", "press Command1"}) EXPECT_EQ(RunLine(line), "no modal window is open") << line;
}

} // namespace
} // namespace storyloom::test
