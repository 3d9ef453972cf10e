#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace storyloom {

// storyloom [PROJECT_FOLDER] [--autoplay FILE] [--dump-at-exit FILE]
struct CommandLine {
    QString projectFolder; // the folder of the executable when none is given
    QString autoplayScript;
    QString dumpAtExit;
};

// `arguments` as QCoreApplication gives them (the program first). Nothing,
// with `error` set to a usage text, when they cannot be understood.
std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, const QString& executableFolder,
                                            QString& error);

} // namespace storyloom
