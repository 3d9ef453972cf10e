#pragma once

#include <QString>

namespace storyloom {

// What a multimedia command string gives back: an error number (0 = done)
// and the reply text ("" for commands without a reply and for every failure).
struct MciResult {
    enum Error {
        kNone = 0,
        kUnrecognizedCommand,
        kUnknownDevice,    // no device is open under that alias
        kAliasInUse,
        kCannotOpen,       // no such file, no such parent window, unknown device type
        kBadParameter,
    };
    int error = kNone;
    QString reply;
};

// Plays multimedia files driven by command strings ("open "x.avi" alias m
// type AviVideo wait", "play m", "status m mode", ...). Devices are named by
// the alias given when they were opened; letter case does not matter in
// keywords or aliases.
class MciInterpreter {
public:
    virtual ~MciInterpreter() = default;
    virtual MciResult SendString(const QString& command) = 0;
};

} // namespace storyloom
