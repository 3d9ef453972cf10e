/*
 * Sets up and tears down the save/load test world. The constructor points XDG_DATA_HOME at a
 * private temporary folder, fills the interface texts and names the project. It then writes three
 * empty frames and a variables file, and swaps in saved-game hooks and a load pause that feed the
 * fixture's own fields. The destructor puts back the hooks, the pause, the screen pointer, the
 * cancel flag and the environment variable. OnlyBox and PrintTo turn the single recorded dialog
 * into a Box that can be compared and printed.
 */
#include "state/save_load_fixture.h"

#include "platform/ui/screen_pointer.h"
#include "project/interface_texts.h"
#include "project/project_information.h"

#include <QFile>
#include <gtest/gtest.h>

namespace storyloom::test {

void PrintTo(const Box& box, std::ostream* out) {
    *out << "{icon " << int(box.icon) << ", buttons " << int(box.buttons) << ", \"" << box.title.toStdString()
         << "\", \"" << box.text.toStdString() << "\"}";
}

Box OnlyBox(const ScriptedDialogs& dialogs) {
    EXPECT_EQ(dialogs.shown().size(), 1u) << dialogs.Texts().join(" | ").toStdString();
    // The EXPECT_EQ above does not stop the test, so this returns an empty Box instead of indexing
    // an entry that is not there.
    if (dialogs.shown().size() != 1) return {};
    const MessageRequest& r = dialogs.shown()[0].request;
    return {r.icon, r.buttons, r.title, r.text};
}

SaveLoadFixture::SaveLoadFixture() : previousDataHome_(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    FillUiTexts(0);
    ProjectInfo().ProjectName = "Demo";
    ProjectInfo().GameTitle = "My game";
    game->SetServices(&saveServices);
    for (const char* frame : {"Start", "Cave", "CaveEntrance"}) WriteFrame(frame, {});
    project.Write("Config/Variables", {"header", "Door", "Lamp", "***", "Name"});
    game->variables.LoadVariables();
    // The hooks read and extend inventory and report objectTimerRunning, so a test controls what
    // is saved and can see what a load restores.
    previousHooks_ = SetSavedGameHooks({
        [this](const Game&) { return inventory; },
        [this](Game&, const QString& item) { inventory << item; },
        [this](const Game&) { return objectTimerRunning; },
        {},
    });
    previousPause_ = SetLoadPause([this] {
        ++pauses;
        pointersAtPauses << ScreenPointer::Instance().MousePointer();
    });
}

SaveLoadFixture::~SaveLoadFixture() {
    SetSavedGameHooks(previousHooks_);
    SetLoadPause(previousPause_);
    ScreenPointer::Instance().SetMousePointer(0);
    LoadGameCancelled() = false;
    qputenv("XDG_DATA_HOME", previousDataHome_);
}

void SaveLoadFixture::WriteSave(const QString& name, const std::vector<RecordValue>& items, const QDateTime& time) {
    project.Write(name + ".sav", items);
    if (time.isValid()) SetTime(name + ".sav", time);
}

void SaveLoadFixture::SetTime(const QString& file, const QDateTime& time) {
    QFile f(project.FilePath(file));
    f.open(QIODevice::ReadWrite);
    f.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace storyloom::test
