// Script methods that reach the system, on the real player, typed into the
// Debug menu's console: the default pointer, pictures loaded by scripts, a
// program waited for, folder listings.
#include "player_run.h"
#include "support/fixture_project.h"
#include "support/picture_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

// A 64 x 48 game that starts at once on frame Start with two hotspots, the
// second with a pointer of its own, and a program in its folder.
FixtureProject SystemProject() {
    FixtureProject p;
    ProjectInformation info = FixtureProject::DemoInformation();
    info.GameWidth = 64;
    info.GameHeight = 48;
    info.RunInWindow = true;
    info.SkipWelcomeScreen = true;
    p.WriteGeneral(info);
    p.Write("Frames/Start.fme", {0, "0", false, false, "", false, 0, "", "", 0});
    p.Write("FramesData/Start.fm2",
            {"H", 1, 0, 0, 0, 0, 0, 0, 0, 0, 150, 150, 300, 300, 0, false, "", 0, "", 0, 0, 0, "----- SEPARATOR -----",
             "H", 2, 0, 0, 0, 0, 0, 0, 0, 0, 450, 150, 300, 300, 0, false, "", 0, "hand.cur", 0, 0, 0,
             "----- SEPARATOR -----"});
    QDir().mkpath(p.FilePath("Icons"));
    test::WriteCursorFile(p.FilePath("Icons/arrow.cur"), QSize(16, 16), QPoint(3, 4), Qt::red);
    test::WriteCursorFile(p.FilePath("Icons/hand.cur"), QSize(16, 16), QPoint(1, 1), Qt::blue);
    p.WritePicture("Areas/Door.bmp", QSize(8, 6), Qt::green, "bmp");
    p.WriteText("notes.txt", "x");
    p.WriteText("tool.sh", "#!/bin/sh\nsleep 1\necho done > Done.TXT\n");
    QFile::setPermissions(p.FilePath("tool.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return p;
}

TEST(ScriptSystemE2e, PointerPicturesProgramsAndListings) {
    FixtureProject p = SystemProject();
    const QString shot = p.FilePath("shot.png");
    const PlayerRun run = RunPlayer(
        p.Path(), {
                      "key F9", "key F10", "key F11", "key F12",
                      "expect pointers.0.pointer 0",
                      "expect pointers.1.hotSpot [1,1]",
                      "answer ChangeDefaultCursor \"ARROW.CUR\"",
                      "menu mnuExecuteVBScript",
                      "expect project.DefaultCursorFile ARROW.CUR",
                      "expect pointers.0.pointer 99",
                      "expect pointers.0.hotSpot [3,4]",
                      // The hotspot with a pointer of its own keeps it.
                      "expect pointers.1.hotSpot [1,1]",
                      "answer Set Hotspot(1).Picture = LoadPicture(\"areas\\door.bmp\")",
                      "menu mnuExecuteVBScript",
                      "screenshot " + shot,
                      // The next commands run while the player waits for the program.
                      "answer OpenExeFileAndWait \"tool.sh\" : Message DDir(\"*.txt\", 0) & \",\" & DDir & \",\" & DDir",
                      "menu mnuExecuteVBScript",
                      "expect game_enabled false",
                      "wait 3000",
                      "expect game_enabled true",
                      "expect message.text \"Done.TXT,notes.txt,\"",
                  });
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage picture(shot);
    ASSERT_EQ(picture.size(), QSize(64, 48));
    EXPECT_EQ(picture.pixel(12, 12), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(40, 40), qRgb(0, 0, 0));
}

} // namespace
} // namespace storyloom
