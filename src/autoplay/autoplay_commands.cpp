/*
 * Keeps the table of autoplay commands, keyed by lower-cased name so lookups ignore case, and
 * helps commands read their arguments.
 */
#include "autoplay/autoplay_commands.h"

#include <QHash>

namespace storyloom {

namespace {

QHash<QString, AutoplayCommand>& Commands() {
    static QHash<QString, AutoplayCommand> commands;
    return commands;
}

} // namespace

QString AutoplayArgs::TextAfter(int count) const {
    QString rest = text;
    // For text "KEY  some value" with words KEY, some, value, TextAfter(1) trims, drops 3
    // characters and trims again, giving "some value".
    for (int i = 0; i < count && i < words.size(); ++i) {
        rest = rest.trimmed();
        rest = rest.mid(words[i].size());
    }
    return rest.trimmed();
}

bool RegisterAutoplayCommand(const QString& name, AutoplayCommand command) {
    // A second registration under the same name replaces the first.
    Commands().insert(name.toLower(), std::move(command));
    return true;
}

const AutoplayCommand* FindAutoplayCommand(const QString& name) {
    const auto it = Commands().constFind(name.toLower());
    return it == Commands().constEnd() ? nullptr : &it.value();
}

int IntArgument(const AutoplayArgs& args, int index, const char* usage) {
    bool ok = false;
    // A missing word fails with the usage text just as a non-numeric one does.
    const int value = index < args.words.size() ? args.words[index].toInt(&ok) : 0;
    if (!ok) throw AutoplayFailure{QStringLiteral("usage: %1").arg(QLatin1String(usage))};
    return value;
}

} // namespace storyloom
