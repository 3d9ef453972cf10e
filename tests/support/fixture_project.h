#pragma once

#include "project/project_information.h"
#include "project/record_value.h"
#include "support/qt_printers.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace storyloom {

// A tiny project folder in a temporary directory, written file by file the
// way the authoring editor writes them: record files item by item, in the
// ANSI code page, CR LF after each statement. Every test builds the project
// it needs with it; the folder is removed when the object goes.
//
//     FixtureProject p;
//     p.Write("Config/General", {"Demo", "", "My game", 0, "Start", "1.0", 640, 480, "", "", ""});
//     p.Write("Config/Texts", {2, "", "", "", "", "", 1, "Go"});
//     p.WriteLines("Config/Procedures", {"h1", "h2", "h3", "Sub Hello()", "End Sub"});
//     p.WritePicture("Frames/Start.bmp", {64, 48}, Qt::blue);
//     p.WriteBytes("Config/Broken", "\"cut off");
//     InitializeProjectPaths(p.Path());
//
// Relative names use '/' and may name sub-folders, which are created as
// needed. Record items are RecordValue: string literals and QString are
// strings, int and qint64 whole numbers, double, bool (#TRUE# / #FALSE#) and
// RecordEmpty{} for an empty item. Every writer replaces the file.
class FixtureProject {
public:
    FixtureProject();

    // The project folder with a trailing '/', as ProjectPath would hold it.
    QString Path() const;
    // Path() + relative.
    QString FilePath(const QString& relative) const;

    // A record file of one item per line (how saved games are written).
    FixtureProject& Write(const QString& relative, const std::vector<RecordValue>& items);
    // A record file of several items per line: one statement per inner list.
    FixtureProject& WriteStatements(const QString& relative, const std::vector<std::vector<RecordValue>>& statements);
    // Adds one item per line at the end of a record file (created if absent).
    FixtureProject& Append(const QString& relative, const std::vector<RecordValue>& items);
    // Text lines, each followed by CR LF, in the code page (the procedures
    // file is read line by line).
    FixtureProject& WriteLines(const QString& relative, const QStringList& lines);
    // Text in the code page exactly as given: no line end is added.
    FixtureProject& WriteText(const QString& relative, const QString& text);
    // Bytes exactly as given: truncated or damaged files.
    FixtureProject& WriteBytes(const QString& relative, const QByteArray& bytes);
    // A picture of one colour. The format follows the extension (bmp, jpg,
    // png, gif, ...); name it for a file stored under a numbered extension
    // such as "Areas/door.004".
    FixtureProject& WritePicture(const QString& relative, QSize size, QColor color = Qt::red,
                                 const char* format = nullptr);
    FixtureProject& WritePicture(const QString& relative, const QImage& image, const char* format = nullptr);
    // Config/General holding every value of `info` (all 48 items), e.g.
    //     ProjectInformation info;
    //     info.StartFrame = "Hall";
    //     info.SkipWelcomeScreen = true;
    //     p.WriteGeneral(info);
    FixtureProject& WriteGeneral(const ProjectInformation& info = DemoInformation());
    // A small valid game's information: "Demo", 640 x 480, start frame "Start".
    static ProjectInformation DemoInformation();

    // An empty folder (sub-folders of written files need no call).
    FixtureProject& MakeFolder(const QString& relative);
    void Remove(const QString& relative);

    bool Exists(const QString& relative) const;
    QByteArray ReadBytes(const QString& relative) const;

private:
    QString PrepareFile(const QString& relative) const;
    QTemporaryDir dir_;
};

} // namespace storyloom
