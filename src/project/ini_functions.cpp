#include "project/ini_functions.h"

#include "platform/file_lookup.h"
#include "platform/ini_file.h"

namespace storyloom {

namespace {

// The original read into a buffer of 255 characters, one of them the
// terminating zero.
constexpr qsizetype kMaxValueLength = 254;

} // namespace

QString GetIniString(const QString& file, const QString& section, const QString& key) {
    const IniFile ini = IniFile::Load(NativePath(file), IniFile::Encoding::Ansi);
    return ini.Value(section, key).value_or(QString()).left(kMaxValueLength);
}

void WriteIniString(const QString& file, const QString& section, const QString& key, const QString& value) {
    const QString native = NativePath(file);
    IniFile ini = IniFile::Load(native, IniFile::Encoding::Ansi);
    ini.SetValue(section, key, value);
    ini.Save(native, IniFile::Encoding::Ansi);
}

} // namespace storyloom
