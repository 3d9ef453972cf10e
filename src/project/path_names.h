#pragma once

#include <QString>

namespace storyloom {

// The characters after the last backslash (or slash: our own paths use the
// native separator); the whole string when there is none.
QString GetFileTitle(const QString& path);

// Media files may be stored under a numbered extension instead of their own
// (".bmp" as ".004", ...). The path with its extension replaced by that
// number; unchanged when its last four characters, in any letter case, are no
// extension of the table.
QString AlternateExtension(const QString& path);

} // namespace storyloom
