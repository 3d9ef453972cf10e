/*
 * Runs the player as a child process on a project folder and collects its result. The autoplay
 * lines go one per line into a script file in a temporary folder. The player is told to write its
 * state to a dump file in that folder when it exits. The exit code, standard error and parsed dump
 * come back together, and the folder is removed on return.
 */
#include "player_run.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace storyloom {

PlayerRun RunPlayer(const QString& projectFolder, const QStringList& autoplayLines, int timeoutMs,
                    const QStringList& environmentSettings) {
    PlayerRun run;
    QTemporaryDir work;
    const QString script = work.filePath(QStringLiteral("script.txt"));
    const QString dump = work.filePath(QStringLiteral("dump.json"));
    QFile scriptFile(script);
    // If the script cannot be written, the run comes back with exit code -1, no errors and an
    // empty dump.
    if (!scriptFile.open(QIODevice::WriteOnly)) return run;
    scriptFile.write(autoplayLines.join(u'\n').toUtf8());
    scriptFile.close();

    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The player's own settings of this run stay in the run's folder.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    for (const QString& setting : environmentSettings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    player.setProcessEnvironment(environment);
    player.start(QStringLiteral(STORYLOOM_BINARY),
                 {projectFolder, QStringLiteral("--autoplay"), script, QStringLiteral("--dump-at-exit"), dump});
    // On timeout the player is killed and the exit code stays -1.
    if (!player.waitForFinished(timeoutMs)) {
        player.kill();
        player.waitForFinished();
        run.errors = QString::fromLocal8Bit(player.readAllStandardError());
        return run;
    }
    // A crash also reads as -1.
    run.exitCode = player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
    run.errors = QString::fromLocal8Bit(player.readAllStandardError());
    QFile dumpFile(dump);
    if (dumpFile.open(QIODevice::ReadOnly)) run.dump = QJsonDocument::fromJson(dumpFile.readAll()).object();
    return run;
}

} // namespace storyloom
