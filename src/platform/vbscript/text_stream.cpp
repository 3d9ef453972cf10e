/*
 * Gives scripts a text file as a stream. In reading mode the constructor loads and decodes the
 * whole file into text_ at once and closes it, so every read works on that string through Take,
 * which moves position_ and keeps line_ and column_ in step. Writing and appending keep the file
 * open and encode and flush each Write at once. The Check methods guard each script member in
 * turn: the stream must still be open and in the right mode, and reads must not start at the end.
 */
#include "platform/vbscript/text_stream.h"

#include "platform/vbscript/ansi_code_page.h"
#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace storyloom::vbs {

namespace {

// The UTF-16 little-endian byte-order mark: stripped when reading, and written first into an empty
// Unicode file.
const QByteArray kUnicodeMark("\xFF\xFE", 2);
const QString kLineEnd = QStringLiteral("\r\n");

bool IsLineEndChar(QChar c) { return c == u'\r' || c == u'\n'; }

QString DecodeUnicode(QByteArray bytes) {
    if (bytes.startsWith(kUnicodeMark)) bytes.remove(0, kUnicodeMark.size());
    QStringDecoder decoder(QStringConverter::Utf16LE);
    return decoder.decode(bytes);
}

} // namespace

TextStream::TextStream(const QString& nativePath, Mode mode, bool unicode, const QByteArray& codePage)
    : mode_(mode), unicode_(unicode), codePage_(codePage), file_(nativePath) {
    if (mode == Mode::Reading) {
        if (!file_.open(QIODevice::ReadOnly)) ThrowError(ScriptError::PermissionDenied);
        const QByteArray bytes = file_.readAll();
        file_.close();
        text_ = unicode ? DecodeUnicode(bytes) : FromAnsi(codePage_, bytes);
        return;
    }
    const QIODevice::OpenMode openMode =
        mode == Mode::Writing ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append;
    if (!file_.open(openMode)) ThrowError(ScriptError::PermissionDenied);
    // The mark goes only into an empty file: a new or truncated one, or one appended to while
    // still empty. Appending to a file that already has content adds no mark.
    if (unicode && file_.size() == 0) {
        file_.write(kUnicodeMark);
        file_.flush();
    }
}

// A closed stream has no file behind it any more.
void TextStream::CheckOpen() const {
    if (!open_) ThrowError(ScriptError::BadFileNameOrNumber);
}

void TextStream::CheckReading() const {
    CheckOpen();
    if (mode_ != Mode::Reading) ThrowError(ScriptError::BadFileMode);
}

void TextStream::CheckWriting() const {
    CheckOpen();
    if (mode_ == Mode::Reading) ThrowError(ScriptError::BadFileMode);
}

void TextStream::CheckNotAtEnd() const {
    if (AtEnd()) ThrowError(ScriptError::InputPastEndOfFile);
}

QString TextStream::Take(qsizetype count) {
    const qsizetype end = std::min(text_.size(), position_ + count);
    for (qsizetype i = position_; i < end; ++i) {
        const bool lineEnds = text_[i] == u'\n' || (text_[i] == u'\r' && (i + 1 >= text_.size() || text_[i + 1] != u'\n'));
        if (lineEnds) {
            ++line_;
            column_ = 1;
        } else if (text_[i] != u'\r') {
            ++column_;
        }
    }
    // end was clamped to the text's size, so near the end the result is shorter than count.
    QString taken = text_.mid(position_, end - position_);
    position_ = end;
    return taken;
}

QString TextStream::ReadLine() {
    CheckReading();
    CheckNotAtEnd();
    qsizetype end = position_;
    while (end < text_.size() && !IsLineEndChar(text_[end])) ++end;
    // The line is taken without its line end. SkipLine then passes the CR, LF or CR LF that
    // stopped the scan, because its own loop finds a line-end character straight away.
    const QString line = Take(end - position_);
    SkipLine();
    return line;
}

// Moves past the next line end (CR LF counting as one); at the end of the
// text there is nothing left to pass.
void TextStream::SkipLine() {
    while (!AtEnd() && !IsLineEndChar(text_[position_])) Take(1);
    if (AtEnd()) return;
    const bool pair = text_[position_] == u'\r' && position_ + 1 < text_.size() && text_[position_ + 1] == u'\n';
    Take(pair ? 2 : 1);
}

// Text the code page cannot hold is refused rather than written as '?', so
// that a script learns that its file would not read back as it was written.
void TextStream::Write(const QString& text) {
    CheckWriting();
    QByteArray bytes;
    if (unicode_) {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        bytes = encoder.encode(text);
    } else {
        bytes = ToAnsi(codePage_, text);
        // Decodes the encoded bytes again and compares the result with the text.
        if (FromAnsi(codePage_, bytes) != text) ThrowInvalidArgument();
    }
    // A short write or a failed flush is reported as a path/file access error, and line_ and
    // column_ then stay as they were.
    if (file_.write(bytes) != bytes.size() || !file_.flush()) ThrowError(ScriptError::PathFileAccessError);
    // Unlike Take, only LF starts a new line here. A lone CR changes neither count.
    for (const QChar c : text) {
        if (c == u'\n') {
            ++line_;
            column_ = 1;
        } else if (c != u'\r') {
            ++column_;
        }
    }
}

void TextStream::Close() {
    // Closing twice does nothing. After Close, every other member fails through CheckOpen.
    if (!open_) return;
    open_ = false;
    file_.close();
    text_.clear();
}

const MemberTable& TextStream::Members() {
    // Built once, on the first call, and shared by every TextStream.
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("TextStream"));
        t.Property(QStringLiteral("AtEndOfStream"), [](Object& self, Args) {
            Of(self).CheckReading();
            return Variant::Boolean(Of(self).AtEnd());
        });
        t.Property(QStringLiteral("AtEndOfLine"), [](Object& self, Args) {
            TextStream& s = Of(self);
            s.CheckReading();
            // AtEnd is tested first, so text_ is indexed only inside its bounds.
            return Variant::Boolean(s.AtEnd() || IsLineEndChar(s.text_[s.position_]));
        });
        t.Property(QStringLiteral("Line"), [](Object& self, Args) {
            Of(self).CheckOpen();
            return Variant::Long(Of(self).line_);
        });
        t.Property(QStringLiteral("Column"), [](Object& self, Args) {
            Of(self).CheckOpen();
            return Variant::Long(Of(self).column_);
        });
        t.Method(QStringLiteral("Read"), 1, 1, [](Object& self, Args args) {
            TextStream& s = Of(self);
            s.CheckReading();
            const int32_t count = ToLong(args[0]);
            // A negative count is refused before the end-of-stream check. A count of 0 away from
            // the end returns an empty string.
            if (count < 0) ThrowInvalidArgument();
            s.CheckNotAtEnd();
            return Variant(s.Take(count));
        });
        t.Method(QStringLiteral("ReadLine"), 0, 0, [](Object& self, Args) { return Variant(Of(self).ReadLine()); });
        t.Method(QStringLiteral("ReadAll"), 0, 0, [](Object& self, Args) {
            TextStream& s = Of(self);
            s.CheckReading();
            s.CheckNotAtEnd();
            return Variant(s.Take(s.text_.size() - s.position_));
        });
        t.Method(QStringLiteral("Skip"), 1, 1, [](Object& self, Args args) {
            TextStream& s = Of(self);
            s.CheckReading();
            const int32_t count = ToLong(args[0]);
            if (count < 0) ThrowInvalidArgument();
            s.CheckNotAtEnd();
            // A count past the end is clamped by Take, so Skip stops at the end of the text.
            s.Take(count);
            return Variant();
        });
        t.Method(QStringLiteral("SkipLine"), 0, 0, [](Object& self, Args) {
            TextStream& s = Of(self);
            s.CheckReading();
            s.CheckNotAtEnd();
            s.SkipLine();
            return Variant();
        });
        t.Method(QStringLiteral("Write"), 1, 1, [](Object& self, Args args) {
            Of(self).Write(ToString(args[0]));
            return Variant();
        });
        t.Method(QStringLiteral("WriteLine"), 0, 1, [](Object& self, Args args) {
            // With no argument, only CR LF is written.
            Of(self).Write((args.IsMissing(0) ? QString() : ToString(args[0])) + kLineEnd);
            return Variant();
        });
        t.Method(QStringLiteral("WriteBlankLines"), 1, 1, [](Object& self, Args args) {
            const int32_t count = ToLong(args[0]);
            if (count < 0) ThrowInvalidArgument();
            // A count of 0 writes nothing, but it still requires a stream open for writing.
            Of(self).Write(kLineEnd.repeated(count));
            return Variant();
        });
        t.Method(QStringLiteral("Close"), 0, 0, [](Object& self, Args) {
            Of(self).Close();
            return Variant();
        });
        return t;
    }();
    return table;
}

} // namespace storyloom::vbs
