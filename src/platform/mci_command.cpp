/*
 * Splits a command string into words and looks the verb up in a fixed grammar table. The second
 * word becomes the device. Each remaining word must be a keyword the verb takes; it is consumed
 * together with as many following words as the grammar gives it, and these fill the options map.
 */
#include "platform/mci_command.h"

#include <optional>

namespace storyloom {

namespace {

// The keywords each verb takes and how many values follow each of them.
using Grammar = std::map<QString, int>;

const std::map<QString, Grammar>& Grammars() {
    static const std::map<QString, Grammar> grammars = {
        {"open", {{"alias", 1}, {"type", 1}, {"parent", 1}, {"style", 1}, {"wait", 0}, {"notify", 0},
                  {"shareable", 0}}},
        {"close", {{"wait", 0}, {"notify", 0}}},
        {"play", {{"from", 1}, {"window", 0}, {"wait", 0}, {"notify", 0}}},
        {"stop", {{"wait", 0}, {"notify", 0}}},
        {"pause", {{"wait", 0}, {"notify", 0}}},
        {"resume", {{"wait", 0}, {"notify", 0}}},
        {"seek", {{"to", 1}, {"wait", 0}, {"notify", 0}}},
        {"put", {{"window", 0}, {"destination", 0}, {"at", 4}, {"wait", 0}, {"notify", 0}}},
        {"status", {{"mode", 0}, {"length", 0}, {"position", 0}, {"ready", 0}, {"wait", 0}, {"notify", 0}}},
    };
    return grammars;
}

// Blank-separated words; a word in double quotes keeps its blanks and loses its quotes.
std::optional<QStringList> Words(const QString& text) {
    QStringList words;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            const int close = int(text.indexOf('"', i + 1));
            // An unclosed quote makes the whole string unusable, which Parse reports as
            // kUnrecognizedCommand.
            if (close < 0) return std::nullopt;
            words << text.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        int end = i;
        while (end < n && !text[end].isSpace()) ++end;
        words << text.mid(i, end - i);
        i = end;
    }
    return words;
}

} // namespace

QString MciCommand::Value(const QString& keyword) const {
    const auto it = options.find(keyword);
    // A keyword that takes no value stores an empty list, so Value gives "" both for it and for a
    // missing keyword; only Has tells them apart.
    return it == options.end() || it->second.isEmpty() ? QString() : it->second.first();
}

std::variant<MciCommand, MciResult::Error> MciCommand::Parse(const QString& text) {
    const std::optional<QStringList> words = Words(text);
    if (!words || words->isEmpty()) return MciResult::kUnrecognizedCommand;
    MciCommand command;
    command.verb = words->first().toLower();
    const auto grammar = Grammars().find(command.verb);
    if (grammar == Grammars().end()) return MciResult::kUnrecognizedCommand;
    // A known verb with nothing after it, e.g. "play" alone, has no device.
    if (words->size() < 2) return MciResult::kUnknownDevice;
    command.device = words->at(1);
    for (int i = 2; i < words->size(); ++i) {
        const QString keyword = words->at(i).toLower();
        const auto rule = grammar->second.find(keyword);
        // All of a keyword's values must fit after it: for "put m at 0 0 640" the words number 6,
        // i is 2 and the rule asks for 4, and 2 + 4 >= 6 gives kBadParameter.
        if (rule == grammar->second.end() || i + rule->second >= words->size())
            return MciResult::kBadParameter;
        // A repeated keyword overwrites its earlier values, so its last occurrence wins.
        command.options[keyword] = words->mid(i + 1, rule->second);
        i += rule->second;
    }
    return command;
}

} // namespace storyloom
