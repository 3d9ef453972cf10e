#pragma once

#include "media/mmedia.h"
#include "platform/mci_interpreter.h"

#include <QStringList>
#include <map>

namespace storyloom::test {

// A command interpreter that plays nothing: it records every command string
// and answers from a table of replies (exact command -> reply; "" otherwise).
class RecordingMci : public MciInterpreter {
public:
    MciResult SendString(const QString& command) override {
        sent << command;
        const auto it = replies.find(command);
        return it == replies.end() ? MciResult{} : MciResult{MciResult::kNone, it->second};
    }

    QStringList sent;
    std::map<QString, QString> replies;
};

// A recording interpreter that the game's one Mmedia uses for its lifetime.
class InstalledRecordingMci : public RecordingMci {
public:
    InstalledRecordingMci() { Mmedia::UseInterpreter(this); }
    ~InstalledRecordingMci() override { Mmedia::UseInterpreter(nullptr); }
    InstalledRecordingMci(const InstalledRecordingMci&) = delete;
    InstalledRecordingMci& operator=(const InstalledRecordingMci&) = delete;
};

} // namespace storyloom::test
