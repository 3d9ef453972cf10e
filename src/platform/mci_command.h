#pragma once

#include "platform/mci_interpreter.h"

#include <QStringList>
#include <map>
#include <variant>

namespace storyloom {

// One multimedia command string taken apart: "open "C:\a b.avi" alias 7
// type AviVideo wait" gives verb "open", device "C:\a b.avi" and the options
// alias = 7, type = AviVideo, wait. Keywords are compared in lower case;
// values keep their case; a value in double quotes may hold blanks.
struct MciCommand {
    QString verb;
    QString device; // the file for "open", the alias for every other verb
    std::map<QString, QStringList> options; // keyword (lower case) -> its values

    bool Has(const QString& keyword) const { return options.count(keyword) != 0; }
    QString Value(const QString& keyword) const;

    // The command, or the error it deserves: an unknown verb gives
    // kUnrecognizedCommand, a keyword the verb does not take or a keyword
    // without its values gives kBadParameter.
    static std::variant<MciCommand, MciResult::Error> Parse(const QString& text);
};

} // namespace storyloom
