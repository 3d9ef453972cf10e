#include "autoplay/autoplay_runner.h"

#include "autoplay/autoplay_commands.h"
#include "platform/awaiting_player.h"
#include "platform/program_end.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

namespace storyloom {

namespace {

AutoplayRunner* current = nullptr;

// The pause between two commands, so that what a command set off (repaints,
// timers due at once) has run before the next one looks.
constexpr int kStepMs = 10;
// How often a command that waits on the event loop is looked at again.
constexpr int kBusyRecheckMs = 20;

AutoplayArgs ArgsOf(const QString& line, QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = line.split(blanks, Qt::SkipEmptyParts);
    name = words.isEmpty() ? QString() : words.takeFirst();
    return {words, line.trimmed().mid(name.size()).trimmed()};
}

} // namespace

AutoplayRunner::AutoplayRunner() {
    current = this;
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
    // A command may end the program before the script runs out (Exit on the
    // welcome screen, the end of the game): the failures seen so far still
    // count.
    AtProgramEnd([this](int& exitCode) {
        if (current != this) return;
        for (const QString& failure : failures_) std::fprintf(stderr, "autoplay: %s\n", qPrintable(failure));
        if (!failures_.isEmpty()) exitCode = std::max(exitCode, 1);
    });
}

AutoplayRunner::~AutoplayRunner() {
    if (current == this) current = nullptr;
}

AutoplayRunner* AutoplayRunner::Current() { return current; }

bool AutoplayRunner::Load(const QString& scriptPath) {
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "autoplay: cannot read %s\n", qPrintable(scriptPath));
        return false;
    }
    const QStringList all = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int i = 0; i < all.size(); ++i) {
        const QString line = all[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        lines_ << line;
        lineNumbers_ << i + 1;
    }
    return true;
}

void AutoplayRunner::Start() { timer_.start(0); }

void AutoplayRunner::RunStartUp(const std::function<void()>& startUp) {
    while (next_ < lines_.size()) {
        QString name;
        ArgsOf(lines_[next_], name);
        if (name.compare(QLatin1String("answer"), Qt::CaseInsensitive) != 0) break;
        currentLine_ = lineNumbers_[next_];
        Run(lines_[next_++]);
    }
    ++busy_;
    startUp();
    --busy_;
}

bool AutoplayRunner::MayRunNow() const {
    return busy_ == 0 || QApplication::activeModalWidget() != nullptr || AwaitingPlayer::Now();
}

void AutoplayRunner::Step() {
    if (!MayRunNow()) {
        timer_.start(kBusyRecheckMs);
        return;
    }
    if (next_ >= lines_.size()) {
        if (busy_ > 0 && QApplication::activeModalWidget()) {
            // Nothing will ever answer the window the last command opened.
            failures_ << QStringLiteral("the commands ran out while a window waits for the player");
            Finish();
            return;
        }
        if (busy_ > 0) { // the last command still waits: let it finish
            timer_.start(kBusyRecheckMs);
            return;
        }
        Finish();
        return;
    }
    currentLine_ = lineNumbers_[next_];
    const QString line = lines_[next_++];
    QString name;
    const AutoplayArgs args = ArgsOf(line, name);
    if (name.compare(QLatin1String("wait"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const int ms = args.words.value(0).toInt(&ok);
        if (!ok || ms < 0) failures_ << QStringLiteral("line %1: usage: wait MS").arg(currentLine_);
        timer_.start(ok ? std::max(ms, 0) : kStepMs);
        return;
    }
    timer_.start(kStepMs);
    Run(line);
}

void AutoplayRunner::Run(const QString& line) {
    const int lineNumber = currentLine_;
    QString name;
    const AutoplayArgs args = ArgsOf(line, name);
    const AutoplayCommand* command = FindAutoplayCommand(name);
    if (!command) {
        failures_ << QStringLiteral("line %1: unknown command: %2").arg(lineNumber).arg(name);
        return;
    }
    ++busy_;
    try {
        (*command)(args);
    } catch (const AutoplayFailure& failure) {
        failures_ << QStringLiteral("line %1: %2: %3").arg(lineNumber).arg(line, failure.text);
    }
    --busy_;
}

void AutoplayRunner::Finish() { EndProgramNow(0); }

} // namespace storyloom
