#pragma once

#include "project/record_value.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

class QSaveFile;

namespace storyloom {

// Writer of record files (saved games; the test fixtures). Each WriteItems
// call is one statement: the items with commas between them, then CR LF, in
// the ANSI code page.
//
//     RecordWriter w = RecordWriter::Create(projectPath + "Game1.sav");
//     w.WriteItems({"Frame1"});
//     w.WriteItems({12, true, RecordEmpty{}});
//     w.Close();
//
// Close() puts the file in place in one step. A writer dropped without
// Close() (an error half-way) leaves the file as it was before, so a failed
// save never destroys the previous one.
class RecordWriter {
public:
    // OpenForWriting: throws RuntimeError "Path not found" when the folder
    // does not exist, "Path/File access error" when it cannot be written.
    static RecordWriter Create(const QString& path);
    RecordWriter(RecordWriter&&) noexcept;
    RecordWriter& operator=(RecordWriter&&) noexcept;
    ~RecordWriter();

    void WriteItems(std::initializer_list<RecordValue> values);
    void WriteItems(const std::vector<RecordValue>& values);
    // CloseFile. Throws "Path/File access error" when the file cannot be
    // written.
    void Close();

    // One statement as it stands in the file, line end included.
    static QByteArray EncodeStatement(const std::vector<RecordValue>& values);

private:
    explicit RecordWriter(std::unique_ptr<QSaveFile> file);
    std::unique_ptr<QSaveFile> file_;
    QByteArray pending_;
};

} // namespace storyloom
