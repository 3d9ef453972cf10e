#pragma once

#include "platform/scripted_dialogs.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace storyloom {

// Plays the player unattended from a script of commands, one a line
// ("click 120 200", "wait 500", "expect frame \"Hall\""); blank lines and
// lines starting with '#' are skipped. Every message or input box is
// answered from the `answer` queue, or takes its default button.
//
// A command runs once the one before it has returned, or earlier when the
// one before is waiting on the player (a modal window, a playing video):
// then the next commands run inside that wait, as a person's clicks would.
// When the commands run out the program ends, with exit code 1 when any
// command failed or any expectation did not hold (each listed on standard
// error), 0 otherwise.
class AutoplayRunner : public QObject {
public:
    // Reads the script; false (with a message on standard error) when it
    // cannot be read.
    bool Load(const QString& scriptPath);
    // Starts with the first command once the event loop runs.
    void Start();
    // Runs the program's start-up as the runner would run a command: the
    // script waits for it, unless it opens a modal window or waits on the
    // player, so that start-up which lets events run (stopping a video does)
    // is not overtaken by the script's first lines. The `answer` lines at
    // the top of the script are queued first: they answer the questions
    // start-up asks (large fonts, a disc).
    void RunStartUp(const std::function<void()>& startUp);

    ScriptedDialogs& dialogs() { return dialogs_; }
    static AutoplayRunner* Current();

    AutoplayRunner();
    ~AutoplayRunner() override;

private:
    void Step();
    bool MayRunNow() const;
    void Run(const QString& line);
    [[noreturn]] void Finish();

    ScriptedDialogs dialogs_;
    QStringList lines_;
    QList<int> lineNumbers_;
    int next_ = 0;
    int currentLine_ = 0;
    int busy_ = 0;
    QStringList failures_;
    QTimer timer_;
};

} // namespace storyloom
