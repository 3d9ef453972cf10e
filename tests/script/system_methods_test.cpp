/*
 * Checks the script system methods DDir, OpenExeFileAndWait, ChangeDefaultCursor and LoadPicture
 * against real files in the test project folder. SystemFixture's Run expects each script to finish
 * without failing, prints the shown boxes when one does, and returns the MsgBox texts. Report
 * builds the expected text of a failure a method reports while the script goes on.
 */
#include "core/core_services.h"
#include "core/game_fixture.h"
#include "platform/ui/image_control.h"
#include "platform/ui/timer_control.h"
#include "project/interface_texts.h"
#include "project/project_paths.h"
#include "script/script_host.h"
#include "support/picture_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

namespace storyloom::test {
namespace {

struct SystemFixture : GameFixture {
    SystemFixture() : host(ScriptHost::Of(*game)) {}
    // Runs a script and gives back what it showed with MsgBox.
    QStringList Run(const QString& script) {
        // On failure, the shown boxes are joined with "|" into the test message so the cause is
        // visible.
        EXPECT_FALSE(host.ExecuteVBScript(script, true)) << Messages().join("|").toStdString();
        return Messages();
    }
    static QString Report(const QString& own) { return UiTexts(30) + "\r\n\r\n" + UiTexts(31) + own; }
    ScriptHost& host;
};

TEST(DDir, ListsAFolderTheWayScriptsKnowIt) {
    SystemFixture g;
    // The listing set includes a dot-named file and a subfolder so the hidden and folder attribute
    // cases have something to find.
    for (const char* file : {"Saves/Alpha.TXT", "Saves/beta.txt", "Saves/Gamma.dat", "Saves/.hidden.txt",
                             "Saves/Old/inside.txt"})
        g.project.WriteText(file, "x");
    struct Case {
        QString first; // the call that starts the listing
        QStringList names;
    };
    const Case cases[] = {
        // Letter case does not matter, neither in the folder nor in the pattern.
        {"DDir(GetPath & \"SAVES\\*.txt\", 0)", {"Alpha.TXT", "beta.txt"}},
        // Relative to the game's folder; 2 adds hidden entries.
        {"DDir(\"saves\\*.TXT\", 2)", {".hidden.txt", "Alpha.TXT", "beta.txt"}},
        // 16 adds folders, "." and ".." included.
        {"DDir(\"Saves\\*\", 16)", {".", "..", "Alpha.TXT", "beta.txt", "Gamma.dat", "Old"}},
        {"DDir(\"Saves\\\", 0)", {"Alpha.TXT", "beta.txt", "Gamma.dat"}},
        {"DDir(\"saves\\GAMMA.DAT\", 0)", {"Gamma.dat"}},
        {"DDir(\"Saves\\*.bmp\", 0)", {}},
        {"DDir(\"Nowhere\\*.*\", 0)", {}},
    };
    for (const Case& c : cases) {
        // Then each name in turn, continued with an empty name or with no
        // arguments at all, and "" once nothing more matches.
        QString script = "MsgBox \"[\" & " + c.first + " & \"]\"";
        QStringList expected;
        for (const QString& name : c.names) expected << "[" + name + "]";
        // Two empty results are expected after the last name, so continuing past the end keeps
        // giving "".
        expected << "[]" << "[]";
        // Odd steps continue with DDir("", 0), even steps with a bare DDir. For the Gamma.dat
        // case, that makes three boxes: "[Gamma.dat]", "[]", "[]".
        for (qsizetype i = 1; i < expected.size(); ++i)
            script += i % 2 ? "\r\nMsgBox \"[\" & DDir(\"\", 0) & \"]\"" : "\r\nMsgBox \"[\" & DDir & \"]\"";
        EXPECT_EQ(g.Run(script), expected) << c.first.toStdString();
    }
}

TEST(DDir, GoingOnWithoutAListingIsAScriptError) {
    SystemFixture g;
    // Here ExecuteVBScript returns true, meaning the script failed.
    EXPECT_TRUE(g.host.ExecuteVBScript("MsgBox DDir(\"\", 0)", true));
    const QStringList shown = g.Messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].endsWith("Invalid procedure call or argument")) << shown[0].toStdString();
}

TEST(OpenExeFileAndWait, WaitsForTheProgramWithTheWindowDisabled) {
    SystemFixture g;
    // The tool sleeps 0.3 seconds before writing ran.txt, so the wait is long enough to observe.
    g.project.WriteText("tool.sh", "#!/bin/sh\nsleep 0.3\necho done > ran.txt\n");
    QFile::setPermissions(g.project.FilePath("tool.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A 60-second interval keeps Timer1 from ticking, while its enabled state stays observable.
    g.game->Timer1->SetInterval(60000);
    g.game->Timer1->SetEnabled(true);
    bool enabledWhileWaiting = true, timerWhileWaiting = true, eventsRan = false;
    // Fires after 100 ms, during the wait, which shows that events are processed while the program
    // runs.
    QTimer::singleShot(100, g.game, [&] {
        eventsRan = true;
        enabledWhileWaiting = g.game->isEnabled();
        timerWhileWaiting = g.game->Timer1->Enabled();
    });
    // The wait does not count towards the script's time-out.
    g.host.ScriptControl().SetTimeout(200);
    // The 200 ms time-out is shorter than the tool's 300 ms sleep, yet the script still reaches
    // MsgBox.
    g.Run("OpenExeFileAndWait \"tool.sh\"\r\nMsgBox \"back\"");
    EXPECT_TRUE(g.project.Exists("ran.txt"));
    EXPECT_TRUE(eventsRan);
    EXPECT_FALSE(enabledWhileWaiting);
    EXPECT_FALSE(timerWhileWaiting);
    EXPECT_TRUE(g.game->isEnabled());
    EXPECT_TRUE(g.game->Timer1->Enabled());
}

TEST(OpenExeFileAndWait, AProgramThatCannotStartIsReportedAndTheWindowComesBack) {
    SystemFixture g;
    g.project.WriteText("notes.txt", "not a program");
    struct Case {
        QString name;
        QString description;
    };
    // A missing file reports File not found. A text file reports an invalid call. In both cases,
    // the next script line still shows "goes on".
    for (const Case& c : {Case{"missing.exe", "File not found"}, Case{"notes.txt", "Invalid procedure call or argument"}}) {
        // Timer1 starts disabled and stays disabled, so the wait restores the earlier state rather
        // than switching it on.
        g.game->Timer1->SetEnabled(false);
        const QStringList shown = g.Run("OpenExeFileAndWait \"" + c.name + "\"\r\nMsgBox \"goes on\"");
        EXPECT_EQ(shown, QStringList({SystemFixture::Report(" Error opening the file titled '" +
                                                            ProjectPaths().GamePath + c.name + "'.\r\n\r\n" +
                                                            c.description),
                                      "goes on"}));
        EXPECT_TRUE(g.game->isEnabled());
        EXPECT_FALSE(g.game->Timer1->Enabled());
    }
    // An empty name does nothing.
    EXPECT_EQ(g.Run("OpenExeFileAndWait \"\""), QStringList());
}

TEST(ChangeDefaultCursor, TheNewDefaultReachesEveryControlThatShowedTheOldOne) {
    SystemFixture g;
    // The window's own pointer services.
    CoreServices::Install(*g.game);
    QDir().mkpath(g.project.FilePath("Icons"));
    // The two cursor files differ in hotspot, (3, 4) against (1, 1), so tests can tell which one a
    // control shows.
    WriteCursorFile(g.project.FilePath("Icons/arrow.cur"), QSize(16, 16), QPoint(3, 4), Qt::red);
    WriteCursorFile(g.project.FilePath("Icons/hand.cur"), QSize(16, 16), QPoint(1, 1), Qt::blue);
    g.WriteFrame("Start", FrameDescription{});
    // The second hotspot names hand.cur as its own pointer.
    g.project.Write("FramesData/Start.fm2", HotspotItems({{1, 0, 0, 300, 300}, {2, 0, 0, 300, 300, 0, false, "", 0, "hand.cur"}}));
    g.game->OpenFrame("Start", false, 0, 0);
    const VisualControl& plain = g.game->Area->Item(1);
    const VisualControl& own = g.game->Area->Item(2);
    const Picture hand = own.MouseIcon();
    ASSERT_EQ(plain.MousePointer(), kPointerDefault);

    // The name's case differs from the file on disk, and it is stored as typed.
    g.Run("ChangeDefaultCursor \"ARROW.cur\"");
    EXPECT_EQ(ProjectInfo().DefaultCursorFile, "ARROW.cur");
    EXPECT_EQ(plain.MousePointer(), kPointerCustom);
    EXPECT_EQ(plain.MouseIcon().HotSpot(), QPoint(3, 4));
    // Element 0 of the hotspot array takes the new default too.
    EXPECT_EQ(g.game->Area->Item(0).MouseIcon().HotSpot(), QPoint(3, 4));
    // A hotspot with a pointer of its own keeps it.
    EXPECT_EQ(own.MouseIcon(), hand);

    // A file that is not there changes nothing.
    g.Run("ChangeDefaultCursor \"missing.cur\"");
    EXPECT_EQ(ProjectInfo().DefaultCursorFile, "ARROW.cur");
    EXPECT_EQ(plain.MouseIcon().HotSpot(), QPoint(3, 4));

    // "Default" in any case, or nothing, gives the system arrow back.
    for (const char* name : {"dEfAuLt", ""}) {
        // Each pass first sets the arrow, so the return to the system arrow is seen both times.
        g.Run("ChangeDefaultCursor \"arrow.cur\"");
        g.Run(QString("ChangeDefaultCursor \"%1\"").arg(name));
        EXPECT_EQ(ProjectInfo().DefaultCursorFile, name);
        EXPECT_EQ(plain.MousePointer(), kPointerDefault) << name;
        EXPECT_TRUE(plain.MouseIcon().IsNull()) << name;
        EXPECT_EQ(own.MouseIcon(), hand);
    }
}

TEST(ScriptLoadPicture, ReadsWithThePlayersPictureLoader) {
    SystemFixture g;
    // The file is written as Door.BMP but read through a lower-case path, and an empty name gives
    // a picture of width 0.
    g.project.WritePicture("Areas/Door.BMP", QSize(8, 6), Qt::blue, "bmp");
    g.project.WriteBytes("Areas/broken.bmp", "not a picture");
    EXPECT_EQ(g.Run("MsgBox LoadPicture(\"areas\\door.bmp\").Width\r\n"
                    "MsgBox LoadPicture(GetPath & \"Areas\\Door.bmp\").Height\r\n"
                    "MsgBox LoadPicture(\"\").Width"),
              QStringList({"8", "6", "0"}));
    // A missing file and an unreadable one each fail the script with exactly one box.
    for (const char* script : {"Set p = LoadPicture(\"areas\\missing.bmp\")", "Set p = LoadPicture(\"areas\\broken.bmp\")"}) {
        EXPECT_TRUE(g.host.ExecuteVBScript(script, true)) << script;
        EXPECT_EQ(g.Messages().size(), 1) << script;
    }
}

} // namespace
} // namespace storyloom::test
