/*
 * Starts the program by parsing the command line, optionally registering a state dump for program
 * end and loading an autoplay script, then queuing the project's start-up to run once the event
 * loop begins. A bad command line or an autoplay script that fails to load ends the run with exit
 * code 2 before start-up. Otherwise the event loop's exit code passes through the program-end
 * actions.
 */
#include "autoplay/autoplay_runner.h"
#include "autoplay/state_dump.h"
#include "platform/program_end.h"
#include "project/command_line.h"
#include "project/program_start.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace storyloom;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString error;
    const auto commandLine = ParseCommandLine(app.arguments(), QCoreApplication::applicationDirPath(), error);
    if (!commandLine) {
        std::fprintf(stderr, "storyloom: %s\nusage: storyloom [PROJECT_FOLDER] [--autoplay FILE] [--dump-at-exit FILE]\n",
                     qPrintable(error));
        return 2;
    }
    if (!commandLine->dumpAtExit.isEmpty()) {
        AtProgramEnd([file = commandLine->dumpAtExit](int&) { WriteStateDump(file); });
    }
    std::unique_ptr<AutoplayRunner> autoplay;
    if (!commandLine->autoplayScript.isEmpty()) {
        autoplay = std::make_unique<AutoplayRunner>();
        if (!autoplay->Load(commandLine->autoplayScript)) return 2;
    }
    // Start-up first; an autoplay script begins once it has run.
    QTimer::singleShot(0, [folder = commandLine->projectFolder, runner = autoplay.get()] {
        // The raw runner pointer stays valid because autoplay outlives app.exec(), inside which
        // this lambda runs.
        if (runner)
            runner->RunStartUp([&] { StartProgram(folder); });
        else
            StartProgram(folder);
    });
    if (autoplay) autoplay->Start();
    return RunProgramEndActions(app.exec());
}
