#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace storyloom {

// One run of the real player on a project folder, driven by an autoplay
// script, as a game author would run it:
//     PlayerRun run = RunPlayer(project.Path(), {"click 100 200", "expect frame Library"});
//     EXPECT_EQ(run.exitCode, 0) << run.errors;
//     EXPECT_EQ(run.dump["frame"], "Library");
struct PlayerRun {
    int exitCode = -1;     // -1 when the player did not end in time
    QJsonObject dump;      // what --dump-at-exit wrote (empty when nothing)
    QString errors;        // standard error: the failed expectations
};

// `environment` holds extra "NAME=value" settings of the run, applied last
// (a platform with a screen of a chosen size, for instance).
PlayerRun RunPlayer(const QString& projectFolder, const QStringList& autoplayLines, int timeoutMs = 60000,
                    const QStringList& environment = {});

} // namespace storyloom
