// The commands every autoplay script can use, whatever is on the screen:
// answers to message boxes, dumps of the state and expectations on it.
#include "autoplay/autoplay_commands.h"
#include "autoplay/autoplay_runner.h"
#include "autoplay/state_dump.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace storyloom {

namespace {

// VALUE of `expect` is JSON; a bare word that is not JSON stands for itself
// as a string, so that `expect frame Hall` reads naturally.
QJsonValue ExpectedValue(const QString& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(("[" + text + "]").toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && document.array().size() == 1) return document.array().at(0);
    return QJsonValue(text);
}

QString JsonText(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

const bool answerRegistered = RegisterAutoplayCommand(QStringLiteral("answer"), [](const AutoplayArgs& args) {
    if (!AutoplayRunner::Current()) throw AutoplayFailure{QStringLiteral("no autoplay run")};
    AutoplayRunner::Current()->dialogs().Answer(args.text);
});

const bool dumpRegistered = RegisterAutoplayCommand(QStringLiteral("dump"), [](const AutoplayArgs& args) {
    if (args.text.isEmpty()) throw AutoplayFailure{QStringLiteral("usage: dump FILE")};
    if (!WriteStateDump(args.text)) throw AutoplayFailure{QStringLiteral("cannot write ") + args.text};
});

const bool expectRegistered = RegisterAutoplayCommand(QStringLiteral("expect"), [](const AutoplayArgs& args) {
    if (args.words.size() < 2) throw AutoplayFailure{QStringLiteral("usage: expect KEY VALUE")};
    const QString key = args.words[0];
    const QJsonValue wanted = ExpectedValue(args.TextAfter(1));
    const std::optional<QJsonValue> actual = DumpValueAt(StateDump(), key);
    if (!actual) throw AutoplayFailure{QStringLiteral("%1 is not in the state").arg(key)};
    if (*actual != wanted)
        throw AutoplayFailure{QStringLiteral("%1 is %2, expected %3").arg(key, JsonText(*actual), JsonText(wanted))};
});

} // namespace

} // namespace storyloom
