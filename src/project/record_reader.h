#pragma once

#include <QString>
#include <QtGlobal>

namespace storyloom {

// The item that ends each record of the per-hotspot files.
inline const QString kRecordSeparator = QStringLiteral("----- SEPARATOR -----");

// One item read without a target type, with the form it was written in: what
// a variant receives when it is read back.
struct RecordItem {
    enum class Form { Empty, Quoted, Hash, Plain }; // "", "text", #TRUE#, 12.5
    Form form = Form::Empty;
    QString text; // without the quotes; a #...# form with its number signs
};

// Sequential reader of a record file: items separated by commas or line
// ends, strings in double quotes, Booleans as #TRUE# / #FALSE#, bytes in the
// ANSI code page. The whole file is read and decoded when it is opened; the
// reads walk it with a bounds-checked cursor.
//
//     RecordReader r = RecordReader::Open(configPath + "General");
//     QString name = r.ReadString();
//     r.SkipItem();
//     qint16 width = r.ReadInteger();
//     if (r.AtEnd()) return; // optional tail
//
// Every failure throws RuntimeError with the run-time's own words: "File not
// found" / "Path not found" on opening, "Input past end of file" for a read
// beyond the end (or inside an item cut off by it), "Type mismatch" for text
// read into a number, "Overflow" for a number outside the target's range.
// A failed read leaves the cursor where it was.
class RecordReader {
public:
    // OpenForReading. The path may be written the Windows way.
    static RecordReader Open(const QString& path);
    // A reader over text already decoded (tests, in-memory records).
    static RecordReader FromText(QString text);

    QString ReadString();
    qint16 ReadInteger(); // 16-bit
    qint32 ReadLong();    // 32-bit
    double ReadDouble();
    bool ReadBoolean();
    // The next item as it was written.
    RecordItem ReadItem();
    // Reads the next item, whatever its form, and discards it.
    void SkipItem();
    void SkipItems(int count);
    // The characters up to the next CR LF, lone CR or lone LF.
    QString ReadLine();
    bool AtEnd() const { return pos_ >= text_.size(); }
    // True at the end or when the next item is the separator; the item is not
    // consumed.
    bool NextIsSeparator();

private:
    enum class Target { Text, Number };
    explicit RecordReader(QString text) : text_(std::move(text)) {}

    // Reads one item with the cursor restored when the conversion fails.
    template <typename Convert>
    auto ReadAs(Target target, Convert convert);
    QString NextItem(Target target);
    qsizetype FindClosing(QChar close) const;
    QString ReadDelimited(qsizetype closing, bool keepDelimiters);
    QString ReadUnquoted(Target target);
    QChar Peek() const { return AtEnd() ? QChar() : text_[pos_]; }
    bool AtLineEnd() const;
    void SkipBlanks();
    void ConsumeLineEnd();
    void ConsumeItemEnd();

    QString text_;
    qsizetype pos_ = 0;
};

// Script texts are stored with a vertical bar for every double quote (a string
// item cannot hold one); this gives the quotes back.
QString PipesToQuotes(const QString& text);

} // namespace storyloom
