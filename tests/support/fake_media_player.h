#pragma once

#include "platform/media_player.h"

#include <QStringList>

namespace storyloom::test {

// A sound player that plays nothing: it keeps its properties, reports
// playing from Play() until Stop() or until the test ends the sound, and
// writes every call into a log ("Stop", "FileName a.wav", "Volume -800",
// "PlayCount 0", "Play") so that tests can check what was asked and in which order.
class FakeMediaPlayer : public MediaPlayer {
public:
    QString FileName() const override { return fileName_; }
    void SetFileName(const QString& path) override;
    int PlayCount() const override { return playCount_; }
    void SetPlayCount(int count) override;
    int Volume() const override { return volume_; }
    void SetVolume(int hundredthsOfDecibel) override;
    int PlayState() const override { return playing_ ? kPlaying : kStopped; }
    void Play() override;
    void Stop() override;

    // The sound reaches its end (after its last round).
    void Finish();
    // The file turns out to be unplayable.
    void Fail(const QString& description);

    // Makes the next call of the named setter ("FileName", "Volume", "Play", ...) throw,
    // the way a refused player command fails.
    void FailNext(const QString& call) { failNext_ = call; }

    QStringList log;

private:
    void Record(const QString& call, const QString& argument = {});

    QString fileName_;
    int playCount_ = 1;
    int volume_ = 0;
    bool playing_ = false;
    QString failNext_;
};

} // namespace storyloom::test
