#pragma once

#include <QString>

namespace storyloom {

// The numeric value of a text the way the original's Val read settings:
// leading blanks skipped, then the longest decimal number at the start
// ("1" → 1, "30 s" → 30, "1.5" → 1.5); 0 when the text does not start with
// one ("", "abc").
double Val(const QString& text);

} // namespace storyloom
