#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace storyloom {

// An INI file read and written the way the Windows profile functions do it:
// sections and keys found ignoring letter case, the first of duplicates wins,
// blanks around keys and values dropped, a value in matching quotes unquoted,
// every other line (comments, blank lines, foreign entries) kept as it is when
// the file is written back.
class IniFile {
public:
    enum class Encoding { Ansi, Utf8 };

    // A missing or unreadable file reads as an empty one.
    static IniFile Load(const QString& nativePath, Encoding encoding);
    static IniFile FromText(const QString& text);

    // The value, or nothing when the section or key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Replaces the key's value, adding the key (and the section) when missing.
    void SetValue(const QString& section, const QString& key, const QString& value);

    QString ToText() const;
    // Writes the whole file in one step (creating it); false on failure.
    bool Save(const QString& nativePath, Encoding encoding) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    static std::optional<QString> SectionName(const QString& line);
    static std::optional<Entry> EntryOf(const QString& line);
    // Line index of the section header, or -1.
    qsizetype FindSection(const QString& section) const;

    QStringList lines_;
};

} // namespace storyloom
