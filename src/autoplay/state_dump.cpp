/*
 * Keeps a map of named section callbacks, builds the player's state as one JSON object by calling
 * each callback in key order, writes that object to a file, and reads values back out of it by
 * dotted path. The map is a function-local static, so sections registered from static initialisers
 * in other files always find it built. Registering a key a second time replaces the earlier
 * section.
 */
#include "autoplay/state_dump.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

namespace storyloom {

namespace {

QMap<QString, DumpSection>& Sections() {
    static QMap<QString, DumpSection> sections;
    return sections;
}

} // namespace

bool RegisterDumpSection(const QString& key, DumpSection section) {
    Sections().insert(key, std::move(section));
    // Always true, so a registration can initialise a static bool at namespace scope.
    return true;
}

QJsonObject StateDump() {
    QJsonObject dump;
    for (auto it = Sections().cbegin(); it != Sections().cend(); ++it) dump.insert(it.key(), it.value()());
    return dump;
}

bool WriteStateDump(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(QJsonDocument(StateDump()).toJson(QJsonDocument::Indented)) >= 0;
}

std::optional<QJsonValue> DumpValueAt(const QJsonObject& dump, const QString& path) {
    QJsonValue value(dump);
    for (const QString& step : path.split(u'.')) {
        // Each step goes down one level: an object takes it as a key, an array as an index. For
        // "hotspots.0", the first step takes the hotspots list and the second step takes its
        // element 0. A missing key, a non-numeric or out-of-range index, or a step past a plain
        // value gives nothing.
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            if (!object.contains(step)) return std::nullopt;
            value = object.value(step);
        } else if (value.isArray()) {
            bool ok = false;
            const int index = step.toInt(&ok);
            const QJsonArray array = value.toArray();
            if (!ok || index < 0 || index >= array.size()) return std::nullopt;
            value = array.at(index);
        } else {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace storyloom
