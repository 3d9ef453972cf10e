#pragma once

#include <QString>

namespace storyloom::vbs {

// Rewrites a pattern in the script language's regular-expression syntax
// into the equivalent for QRegularExpression, where the two differ: "."
// and "$" stop at every line terminator, not only at "\n"; "^" and "$"
// follow `multiline`; \uXXXX and \v exist; "[]" matches nothing and "[^]"
// anything; a backslash before a letter with no meaning stands for the
// letter; \b inside a class is a backspace.
QString TranslatePattern(const QString& pattern, bool multiline);

} // namespace storyloom::vbs
