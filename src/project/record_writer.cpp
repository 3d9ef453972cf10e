/*
 * Collects encoded statements in memory and writes them to disk in one go on Close, through
 * QSaveFile. Create checks the folder and opens the file. Each WriteItems call appends one
 * comma-joined, ANSI-encoded line to the pending bytes, and Close writes and commits them. The
 * file on disk changes only when Close succeeds.
 */
#include "project/record_writer.h"

#include "platform/code_page.h"
#include "platform/file_lookup.h"
#include "platform/runtime_error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace storyloom {

RecordWriter::RecordWriter(std::unique_ptr<QSaveFile> file) : file_(std::move(file)) {}
RecordWriter::RecordWriter(RecordWriter&&) noexcept = default;
RecordWriter& RecordWriter::operator=(RecordWriter&&) noexcept = default;
RecordWriter::~RecordWriter() = default; // QSaveFile discards an uncommitted file

RecordWriter RecordWriter::Create(const QString& path) {
    const QString native = NativePath(path);
    const QFileInfo info(native);
    // Only the folder is checked here; the file itself need not exist.
    if (!info.absoluteDir().exists()) throw RuntimeError(RuntimeError::PathNotFound);
    auto file = std::make_unique<QSaveFile>(native);
    if (info.isDir() || !file->open(QIODevice::WriteOnly)) throw RuntimeError(RuntimeError::PathFileAccessError);
    return RecordWriter(std::move(file));
}

QByteArray RecordWriter::EncodeStatement(const std::vector<RecordValue>& values) {
    QStringList items;
    for (const RecordValue& value : values) items << value.Encoded();
    // Example: the items "ab", 12 and #TRUE# give the bytes "ab",12,#TRUE# followed by CR LF,
    // which ends every statement.
    return EncodeAnsi(items.join(u',')) + "\r\n";
}

void RecordWriter::WriteItems(std::initializer_list<RecordValue> values) {
    WriteItems(std::vector<RecordValue>(values));
}

void RecordWriter::WriteItems(const std::vector<RecordValue>& values) { pending_ += EncodeStatement(values); }

void RecordWriter::Close() {
    if (!file_) return;
    // A short write skips the commit, and the reset below then drops the uncommitted file.
    const bool written = file_->write(pending_) == pending_.size() && file_->commit();
    // The file and the pending bytes are cleared before the throw, so a second Close returns at
    // once and never writes twice.
    file_.reset();
    pending_.clear();
    if (!written) throw RuntimeError(RuntimeError::PathFileAccessError);
}

} // namespace storyloom
