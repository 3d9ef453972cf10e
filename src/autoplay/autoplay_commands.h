#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace storyloom {

// One line of an autoplay script, after its command name.
struct AutoplayArgs {
    QStringList words; // the words after the command name
    QString text;      // everything after the command name, trimmed

    // The text after the first `count` words, trimmed ("expect KEY VALUE"
    // takes the value as TextAfter(1)).
    QString TextAfter(int count) const;
};

// What a command throws when it cannot do what the line asks (a wrong
// argument, no game window): the run goes on, the failure is listed at the
// end and the program exits with 1.
struct AutoplayFailure {
    QString text;
};

using AutoplayCommand = std::function<void(const AutoplayArgs& args)>;

// Adds a command (the first word of a line, compared without regard to
// case). Parts of the player register their own commands from their own
// files:
//     static const bool registered = RegisterAutoplayCommand("click", [](const AutoplayArgs& a) { ... });
bool RegisterAutoplayCommand(const QString& name, AutoplayCommand command);
const AutoplayCommand* FindAutoplayCommand(const QString& name);

// Helpers for commands: the word at `index` as a whole number, or an
// AutoplayFailure naming the command's usage.
int IntArgument(const AutoplayArgs& args, int index, const char* usage);

} // namespace storyloom
