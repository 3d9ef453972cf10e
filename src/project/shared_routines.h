#pragma once

#include <QString>

namespace storyloom {

// Deletes the file when it exists; never reports a failure.
void DeleteFileIfExists(const QString& path);

// The number, or 0 when it is negative.
template <typename Number>
constexpr Number NonNegative(Number n) {
    return n < 0 ? Number(0) : n;
}

} // namespace storyloom
