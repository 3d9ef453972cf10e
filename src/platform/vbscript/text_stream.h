#pragma once

#include "platform/vbscript/native_object.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace storyloom::vbs {

// An open text file as the file-system object hands it to scripts: read
// from the start, or written from the start or from the end. Text is in the
// ANSI code page unless the file was opened as Unicode (UTF-16,
// little-endian, with a byte-order mark). Line ends written are CR LF;
// reading takes CR LF, LF and CR alike.
class TextStream : public NativeObject<TextStream> {
public:
    enum class Mode { Reading = 1, Writing = 2, Appending = 8 };

    // Opens the file on disk; throws ScriptError (70 when the file cannot be
    // opened). Writing creates or empties the file, appending creates it when
    // it is missing.
    TextStream(const QString& nativePath, Mode mode, bool unicode, const QByteArray& codePage);

    static const MemberTable& Members();

private:
    void CheckOpen() const;
    void CheckReading() const;
    void CheckWriting() const;
    void CheckNotAtEnd() const;
    bool AtEnd() const { return position_ >= text_.size(); }
    // Moves over `count` characters, keeping Line and Column up to date.
    QString Take(qsizetype count);
    QString ReadLine();
    void SkipLine();
    void Write(const QString& text);
    void Close();

    Mode mode_;
    bool unicode_;
    QByteArray codePage_;
    bool open_ = true;
    QFile file_;      // writing
    QString text_;    // reading: the whole file
    qsizetype position_ = 0;
    int32_t line_ = 1;
    int32_t column_ = 1;
};

} // namespace storyloom::vbs
