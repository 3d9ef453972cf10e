/*
 * Builds throwaway project folders for tests in a temporary directory. Each write helper resolves
 * a path relative to that folder, creates missing parent folders, encodes the content and writes
 * it. Records are encoded through RecordWriter, text through the ANSI code page and pictures
 * through QImage. When something cannot be written, the helpers report a gtest failure instead of
 * throwing. Most of them return the project so calls can be chained, and reads use the same
 * relative paths.
 */
#include "support/fixture_project.h"

#include "platform/code_page.h"
#include "project/record_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace storyloom {

namespace {

// A short write counts as a failure, just like a failed open. The mode parameter lets Append reuse
// this function.
void WriteFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QFile file(path);
    if (!file.open(mode) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write fixture file " << path.toStdString();
}

} // namespace

FixtureProject::FixtureProject() {
    if (!dir_.isValid()) ADD_FAILURE() << "cannot create a temporary project folder";
}

// The trailing slash lets FilePath append a relative name directly, so "Config/General" becomes
// the temporary folder followed by /Config/General.
QString FixtureProject::Path() const { return dir_.path() + u'/'; }

QString FixtureProject::FilePath(const QString& relative) const { return Path() + relative; }

// QFile does not create folders, so every writer goes through here to make the target's parent
// folders first.
QString FixtureProject::PrepareFile(const QString& relative) const {
    const QString path = FilePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

FixtureProject& FixtureProject::Write(const QString& relative, const std::vector<RecordValue>& items) {
    QByteArray bytes;
    // Each value becomes a statement of its own. WriteStatements below is the way to put several
    // values into one statement.
    for (const RecordValue& item : items) bytes += RecordWriter::EncodeStatement({item});
    return WriteBytes(relative, bytes);
}

FixtureProject& FixtureProject::WriteStatements(const QString& relative,
                                                const std::vector<std::vector<RecordValue>>& statements) {
    QByteArray bytes;
    for (const auto& statement : statements) bytes += RecordWriter::EncodeStatement(statement);
    return WriteBytes(relative, bytes);
}

FixtureProject& FixtureProject::Append(const QString& relative, const std::vector<RecordValue>& items) {
    QByteArray bytes;
    for (const RecordValue& item : items) bytes += RecordWriter::EncodeStatement({item});
    // Adds to the end of the file, or starts a new one, without clearing what is already there.
    WriteFile(PrepareFile(relative), bytes, QIODevice::Append);
    return *this;
}

FixtureProject& FixtureProject::WriteLines(const QString& relative, const QStringList& lines) {
    QString text;
    // Every line, the last included, ends in CRLF before the text is encoded.
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return WriteText(relative, text);
}

FixtureProject& FixtureProject::WriteText(const QString& relative, const QString& text) {
    return WriteBytes(relative, EncodeAnsi(text));
}

FixtureProject& FixtureProject::WriteBytes(const QString& relative, const QByteArray& bytes) {
    WriteFile(PrepareFile(relative), bytes);
    return *this;
}

FixtureProject& FixtureProject::WritePicture(const QString& relative, QSize size, QColor color, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return WritePicture(relative, image, format);
}

FixtureProject& FixtureProject::WritePicture(const QString& relative, const QImage& image, const char* format) {
    if (!image.save(PrepareFile(relative), format))
        ADD_FAILURE() << "cannot save fixture picture " << relative.toStdString();
    return *this;
}

// Only the name, title, start frame, version and a 640 by 480 size are set; every other field
// keeps its default.
ProjectInformation FixtureProject::DemoInformation() {
    ProjectInformation info;
    info.ProjectName = QStringLiteral("Demo");
    info.GameTitle = QStringLiteral("Demo game");
    info.StartFrame = QStringLiteral("Start");
    info.GameVersion = QStringLiteral("1.0");
    info.GameWidth = 640;
    info.GameHeight = 480;
    return info;
}

FixtureProject& FixtureProject::WriteGeneral(const ProjectInformation& i) {
    // Positions not filled from ProjectInformation are written as 0, so each later field keeps its
    // place in the record.
    const RecordValue ignored = 0;
    return Write("Config/General",
                 {i.ProjectName, "", i.GameTitle, 0, i.StartFrame, i.GameVersion, int(i.GameWidth),
                  int(i.GameHeight), i.AuthorName, i.AuthorEmail, i.AuthorWebSite,
                  int(i.OfferResolutionChange), ignored, ignored, ignored, i.WelcomeScheme, ignored, ignored,
                  ignored, i.DisableLoadGame, i.DisableSaveGame, ignored, ignored, ignored,
                  qint64(i.InventorySpacingX), qint64(i.InventorySpacingY), i.InventoryEnabled,
                  i.InventoryOpenAnimated, i.InventoryCloseAnimated, i.HideEmptyInventory, i.OpenInventoryOnPickUp,
                  i.CustomInventoryPictures, i.InventoryButtonPicture, i.InventoryBackgroundPicture,
                  int(i.DisplayResolution), ignored, ignored, i.DefaultCursorFile, ignored, ignored, i.RunInWindow,
                  ignored, i.SkipWelcomeScreen, i.HideProductLogo, ignored, i.HideTransitionsOption,
                  i.HideEffectsOption, i.DisableMenuBar});
}

FixtureProject& FixtureProject::MakeFolder(const QString& relative) {
    QDir().mkpath(FilePath(relative));
    return *this;
}

// A folder is removed together with its contents; any other path is removed as a single file.
void FixtureProject::Remove(const QString& relative) {
    const QString path = FilePath(relative);
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

bool FixtureProject::Exists(const QString& relative) const { return QFileInfo::exists(FilePath(relative)); }

QByteArray FixtureProject::ReadBytes(const QString& relative) const {
    QFile file(FilePath(relative));
    // A missing or unreadable file reads as an empty array, not as a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace storyloom
