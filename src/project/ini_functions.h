#pragma once

#include <QString>

namespace storyloom {

// The value of a key of an INI file (in the ANSI code page), at most 254
// characters; "" when the file, the section or the key is missing. Never
// fails. The file name may be written the Windows way.
QString GetIniString(const QString& file, const QString& section, const QString& key);

// Writes the key into the section, creating the file, the section or the
// key as needed. Failures are ignored.
void WriteIniString(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace storyloom
