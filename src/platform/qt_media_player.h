#pragma once

#include "platform/media_player.h"

#include <QObject>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace storyloom {

// A sound player on Qt Multimedia. WAV, MP3 and WMA files decode through the
// installed GStreamer plugins, MIDI files through its synthesizer and the
// system's General MIDI sound font. Without a sound card the sound goes to a
// silent sink: nothing fails and the player still reports its progress.
class QtMediaPlayer : public QObject, public MediaPlayer {
public:
    QtMediaPlayer();
    ~QtMediaPlayer() override;

    QString FileName() const override { return fileName_; }
    void SetFileName(const QString& path) override;
    int PlayCount() const override { return playCount_; }
    void SetPlayCount(int count) override { playCount_ = count; }
    int Volume() const override { return volume_; }
    void SetVolume(int hundredthsOfDecibel) override;
    int PlayState() const override { return playing_ ? kPlaying : kStopped; }
    void Play() override;
    void Stop() override;

private:
    void OnEndOfMedia();
    void OnError(const QString& description);

    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    QString fileName_;
    bool fileFound_ = false;
    int playCount_ = 1;
    int volume_ = 0;
    int roundsPlayed_ = 0;
    bool playing_ = false;
};

} // namespace storyloom
