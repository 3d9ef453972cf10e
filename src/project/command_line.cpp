/*
 * Turns the program's argument list into a CommandLine. The first entry is skipped. `--autoplay`
 * and `--dump-at-exit` each take the following word as their file, and any other word starting
 * with `--` is refused. Every remaining word counts as a project folder.
 */
#include "project/command_line.h"

namespace storyloom {

std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, const QString& executableFolder,
                                            QString& error) {
    CommandLine line;
    QStringList folders;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        QString* option = word == QLatin1String("--autoplay")       ? &line.autoplayScript
                          : word == QLatin1String("--dump-at-exit") ? &line.dumpAtExit
                                                                    : nullptr;
        if (option) {
            // An option given as the last word has no file to take, so [prog, --autoplay] fails
            // here.
            if (i + 1 >= arguments.size()) {
                error = word + QStringLiteral(" needs a file name");
                return std::nullopt;
            }
            *option = arguments[++i];
        } else if (word.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option ") + word;
            return std::nullopt;
        } else {
            folders << word;
        }
    }
    // Options may stand before or after the folder, but two folder words, as in `prog a b`, fail.
    if (folders.size() > 1) {
        error = QStringLiteral("one project folder at most");
        return std::nullopt;
    }
    line.projectFolder = folders.isEmpty() ? executableFolder : folders.first();
    return line;
}

} // namespace storyloom
