/*
 * Holds an INI file as its list of lines and answers every query by scanning that list.
 * FindSection locates a header, and the lines up to the next header are read as entries. Load and
 * FromText split text into lines, SetValue edits the list in place, and ToText and Save join it
 * back with CRLF endings, so untouched lines come back unchanged.
 */
#include "platform/ini_file.h"

#include "platform/code_page.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace storyloom {

IniFile IniFile::Load(const QString& nativePath, Encoding encoding) {
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return FromText(encoding == Encoding::Ansi ? DecodeAnsi(bytes) : QString::fromUtf8(bytes));
}

IniFile IniFile::FromText(const QString& text) {
    IniFile ini;
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
    ini.lines_ = text.split(kLineEnd);
    // A final line break leaves one empty piece after the split; dropping it keeps ToText from
    // adding a blank line on every save, e.g. "a\r\nb\r\n" gives "a" and "b".
    if (!ini.lines_.isEmpty() && ini.lines_.last().isEmpty()) ini.lines_.removeLast();
    return ini;
}

std::optional<QString> IniFile::SectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'[')) return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    // Without a closing bracket, the rest of the line after '[' is the name; e.g. "[ Game ] x"
    // gives "Game".
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

std::optional<IniFile::Entry> IniFile::EntryOf(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return std::nullopt;
    QString value = line.mid(equals + 1).trimmed();
    // Only a value of two or more characters that starts and ends with the same quote is stripped:
    // "\"x\"" gives x, while "\"x'" stays as written.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return Entry{line.left(equals).trimmed(), value};
}

qsizetype IniFile::FindSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i]);
        if (name && name->compare(section, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
    const qsizetype header = FindSection(section);
    if (header < 0) return std::nullopt;
    for (qsizetype i = header + 1; i < lines_.size() && !SectionName(lines_[i]); ++i) {
        const auto entry = EntryOf(lines_[i]);
        if (entry && entry->key.compare(key, Qt::CaseInsensitive) == 0) return entry->value;
    }
    return std::nullopt;
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
    const QString line = key + u'=' + value;
    qsizetype header = FindSection(section);
    if (header < 0) {
        lines_ << u'[' + section + u']' << line;
        return;
    }
    // A new key goes after the last non-blank line of the section, so blank lines that separate it
    // from the next section stay below the new key.
    qsizetype lastContent = header;
    for (qsizetype i = header + 1; i < lines_.size() && !SectionName(lines_[i]); ++i) {
        const auto entry = EntryOf(lines_[i]);
        if (entry && entry->key.compare(key, Qt::CaseInsensitive) == 0) {
            lines_[i] = line;
            return;
        }
        if (!lines_[i].trimmed().isEmpty()) lastContent = i;
    }
    lines_.insert(lastContent + 1, line);
}

QString IniFile::ToText() const {
    QString text;
    for (const QString& line : lines_) text += line + QStringLiteral("\r\n");
    return text;
}

bool IniFile::Save(const QString& nativePath, Encoding encoding) const {
    QSaveFile file(nativePath);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QString text = ToText();
    file.write(encoding == Encoding::Ansi ? EncodeAnsi(text) : text.toUtf8());
    return file.commit();
}

} // namespace storyloom
