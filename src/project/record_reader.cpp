/*
 * Implements RecordReader, which holds a whole decoded record file in memory and walks it with a
 * cursor. Each typed read goes through ReadAs, which saves the cursor, lets NextItem pick the
 * item's form (empty, quoted, #...# or unquoted) and cut it out, then converts the text; an
 * exception puts the cursor back. The free helpers do the file reading and the text-to-number and
 * text-to-Boolean conversions, reporting failures as RuntimeError.
 */
#include "project/record_reader.h"

#include "platform/code_page.h"
#include "platform/file_lookup.h"
#include "platform/runtime_error.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <optional>

namespace storyloom {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsLineEndChar(QChar c) { return c == u'\r' || c == u'\n'; }

[[noreturn]] void ThrowPastEnd() { throw RuntimeError(RuntimeError::InputPastEndOfFile); }

QByteArray ReadWholeFile(const QString& path) {
    const QString native = NativePath(path);
    const QFileInfo info(native);
    if (!info.exists())
        throw RuntimeError(info.absoluteDir().exists() ? RuntimeError::FileNotFound : RuntimeError::PathNotFound);
    QFile file(native);
    // A directory counts as an access error, like a file that cannot be opened.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) throw RuntimeError(RuntimeError::PathFileAccessError);
    return file.readAll();
}

// A decimal number as the editor writes it: optional sign, digits, optional
// fraction after a point, optional exponent. Blanks around it are allowed.
std::optional<double> ParseDecimal(const QString& item) {
    const QString text = item.trimmed();
    // Examples: "12", "-3.5", ".5", "2." and "1D3" match; "1,5" and "abc" do not, and the caller
    // decides what that means.
    static const QRegularExpression kNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    if (!kNumber.match(text).hasMatch()) return std::nullopt;
    QString normalised = text;
    normalised.replace(u'd', u'e').replace(u'D', u'e');
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    // Text that fits the pattern but not a double, such as "1e400", is reported as Overflow rather
    // than Type mismatch.
    if (!ok || !std::isfinite(value)) throw RuntimeError(RuntimeError::Overflow);
    return value;
}

double ToNumber(const QString& item) {
    // An empty or blank item reads as 0.
    if (item.trimmed().isEmpty()) return 0;
    const auto value = ParseDecimal(item);
    if (!value) throw RuntimeError(RuntimeError::TypeMismatch);
    return *value;
}

// Whole-number targets round a fraction to the nearest even number, as the
// original's conversion did, and refuse what does not fit.
template <typename Int>
Int ToWhole(const QString& item) {
    // Examples: "2.5" gives 2, "3.5" gives 4, "-2.5" gives -2; "40000" throws Overflow for qint16,
    // whose range is -32768 to 32767.
    const double rounded = std::nearbyint(ToNumber(item)); // default rounding: half to even
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        throw RuntimeError(RuntimeError::Overflow);
    return static_cast<Int>(rounded);
}

bool ToBoolean(const QString& item) {
    // The markers match in any letter case. Other text goes through ToNumber, so "1" and "-1" are
    // true, "0" and "" false, and "yes" throws Type mismatch.
    if (item.compare(u"#TRUE#", Qt::CaseInsensitive) == 0) return true;
    if (item.compare(u"#FALSE#", Qt::CaseInsensitive) == 0) return false;
    return ToNumber(item) != 0;
}

} // namespace

// The file is read and decoded whole before the reader exists, so open errors are thrown here and
// never from a later read.
RecordReader RecordReader::Open(const QString& path) { return RecordReader(DecodeAnsi(ReadWholeFile(path))); }

RecordReader RecordReader::FromText(QString text) { return RecordReader(std::move(text)); }

bool RecordReader::AtLineEnd() const { return !AtEnd() && IsLineEndChar(text_[pos_]); }

void RecordReader::SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
}

void RecordReader::ConsumeLineEnd() {
    // CR LF is one line end, and a lone CR or lone LF is one too. Peek gives a null character at
    // the end, so these checks never index past the text.
    if (Peek() == u'\r') {
        ++pos_;
        if (Peek() == u'\n') ++pos_;
    } else if (Peek() == u'\n') {
        ++pos_;
    }
}

void RecordReader::ConsumeItemEnd() {
    // Consumes at most one separator: a comma, or otherwise a line end. An item followed by
    // neither consumes nothing more.
    if (Peek() == u',')
        ++pos_;
    else
        ConsumeLineEnd();
}

// The position of the closing character of a quoted string or a #...# form,
// or -1. A #...# form ends on its own line; a quoted string may not, which
// files of the editor never need.
qsizetype RecordReader::FindClosing(QChar close) const {
    for (qsizetype i = pos_ + 1; i < text_.size(); ++i) {
        if (text_[i] == close) return i;
        if (close == u'#' && IsLineEndChar(text_[i])) return -1;
    }
    return -1;
}

QString RecordReader::ReadDelimited(qsizetype closing, bool keepDelimiters) {
    // Example for a quoted item at 0 in "ab",1: closing is 3, from is 1, to is 3, the item is ab,
    // and pos_ ends past the comma at 5.
    const qsizetype from = keepDelimiters ? pos_ : pos_ + 1;
    const qsizetype to = keepDelimiters ? closing + 1 : closing;
    QString item = text_.mid(from, to - from);
    pos_ = closing + 1;
    // Blanks after the closing character are skipped so the comma or line end behind them is still
    // consumed. Other text there is left for the next read.
    SkipBlanks();
    ConsumeItemEnd();
    return item;
}

QString RecordReader::ReadUnquoted(Target target) {
    qsizetype end = pos_;
    // Text items stop only at a comma or line end and keep inner and trailing blanks. Number items
    // also stop at a blank: "12 ,3" reads "12", then the blank and the comma are consumed.
    while (end < text_.size() && text_[end] != u',' && !IsLineEndChar(text_[end]) &&
           !(target == Target::Number && IsBlank(text_[end])))
        ++end;
    // An item that the end of the file cuts off is an error, as in the
    // original: a file the editor wrote always ends with a line end.
    if (end >= text_.size()) ThrowPastEnd();
    QString item = text_.mid(pos_, end - pos_);
    pos_ = end;
    if (target == Target::Number) SkipBlanks();
    ConsumeItemEnd();
    return item;
}

QString RecordReader::NextItem(Target target) {
    SkipBlanks();
    if (AtEnd()) ThrowPastEnd();
    // An item with nothing before the line end is empty and consumes it. A comma at the cursor
    // instead reaches ReadUnquoted, which returns an empty item and consumes the comma.
    if (AtLineEnd()) {
        ConsumeLineEnd();
        return {};
    }
    if (Peek() == u'"') {
        const qsizetype closing = FindClosing(u'"');
        // An unclosed quote runs to the end of the text and counts as a read past the end.
        if (closing < 0) ThrowPastEnd();
        return ReadDelimited(closing, false);
    }
    if (Peek() == u'#') {
        const qsizetype closing = FindClosing(u'#');
        // A # with no closing # on its line is not a #...# form and is read as unquoted text
        // instead.
        if (closing >= 0) return ReadDelimited(closing, true);
    }
    return ReadUnquoted(target);
}

template <typename Convert>
auto RecordReader::ReadAs(Target target, Convert convert) {
    // Saved before NextItem moves the cursor, because a conversion failure comes after the item is
    // consumed.
    const qsizetype start = pos_;
    try {
        return convert(NextItem(target));
    } catch (...) {
        // Restored before rethrowing, so the failed item is still the next one to be read.
        pos_ = start;
        throw;
    }
}

QString RecordReader::ReadString() {
    return ReadAs(Target::Text, [](QString item) { return item; });
}

qint16 RecordReader::ReadInteger() { return ReadAs(Target::Number, ToWhole<qint16>); }

qint32 RecordReader::ReadLong() { return ReadAs(Target::Number, ToWhole<qint32>); }

double RecordReader::ReadDouble() { return ReadAs(Target::Number, ToNumber); }

bool RecordReader::ReadBoolean() { return ReadAs(Target::Number, ToBoolean); }

RecordItem RecordReader::ReadItem() {
    SkipBlanks();
    if (AtEnd()) ThrowPastEnd();
    RecordItem::Form form = RecordItem::Form::Plain;
    // The form is judged at the cursor before ReadString consumes the item, with the same tests
    // NextItem applies, so the two agree.
    if (AtLineEnd() || Peek() == u',')
        form = RecordItem::Form::Empty;
    else if (Peek() == u'"')
        form = RecordItem::Form::Quoted;
    else if (Peek() == u'#' && FindClosing(u'#') >= 0)
        form = RecordItem::Form::Hash;
    QString text = ReadString();
    // Only plain text is trimmed, because Text reads keep the blanks before a comma. Quoted and
    // #...# items keep exactly what lies inside their delimiters.
    return {form, form == RecordItem::Form::Plain ? text.trimmed() : text};
}

void RecordReader::SkipItem() { ReadString(); }

void RecordReader::SkipItems(int count) {
    for (int i = 0; i < count; ++i) SkipItem();
}

QString RecordReader::ReadLine() {
    // ReadLine ignores commas and quotes and takes the line as raw text. It throws at the end, so
    // callers check AtEnd first.
    if (AtEnd()) ThrowPastEnd();
    qsizetype end = pos_;
    while (end < text_.size() && !IsLineEndChar(text_[end])) ++end;
    QString line = text_.mid(pos_, end - pos_);
    pos_ = end;
    // A last line without a line end is returned whole, and AtEnd is then true.
    ConsumeLineEnd();
    return line;
}

bool RecordReader::NextIsSeparator() {
    // True at the end, so a loop reading records stops both at a separator and at the end of the
    // file.
    if (AtEnd()) return true;
    const qsizetype start = pos_;
    // ReadString may throw, for example on an unclosed quote; ReadAs has then already put the
    // cursor back.
    const bool isSeparator = ReadString() == kRecordSeparator;
    pos_ = start;
    return isSeparator;
}

QString PipesToQuotes(const QString& text) {
    // Example: "say |hi|" becomes "say "hi"".
    if (!text.contains(u'|')) return text;
    QString copy = text;
    return copy.replace(u'|', u'"');
}

} // namespace storyloom
