#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

namespace storyloom {

// The state of the running player as JSON, for the autoplay mode's `dump`
// and `expect` commands and for --dump-at-exit. Each part of the player adds
// its own sections from its own file:
//     static const bool registered = RegisterDumpSection("frame", [] { return QJsonValue(...); });
// A section must answer at any time, also before a game window exists or
// after it is gone (then with an empty or null value).
using DumpSection = std::function<QJsonValue()>;
bool RegisterDumpSection(const QString& key, DumpSection section);

QJsonObject StateDump();
// Writes StateDump() to `path` (indented JSON, UTF-8); false when the file
// cannot be written.
bool WriteStateDump(const QString& path);

// The value at a dotted path ("project.GameTitle", "hotspots.0.visible":
// numbers index lists), or nothing when the path leads nowhere.
std::optional<QJsonValue> DumpValueAt(const QJsonObject& dump, const QString& path);

} // namespace storyloom
