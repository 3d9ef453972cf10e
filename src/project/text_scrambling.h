#pragma once

#include <QString>
#include <array>

namespace storyloom {

// Unscrambling of the procedures file, whose lines a project may store
// scrambled so that players cannot read its scripts.

// The key table: for each letter of the built-in key, its code minus 32.
const std::array<qint32, 21>& KeyTable();
// Builds the key table (once; later calls change nothing).
void InitKeyTable();

// The key number of a project: the sum of the ANSI codes of its name's
// characters; 0 for "".
qint32 NameSum(const QString& text);

// The plain text of one scrambled line: its first character gives the
// offset, the others hold the plain text backwards; characters outside the
// printable ASCII range pass unchanged. "" for "". Throws RuntimeError
// "Overflow" where the 32-bit arithmetic of the original would overflow (lines
// of millions of characters).
QString DecryptString(const QString& text, qint32 number);

} // namespace storyloom
