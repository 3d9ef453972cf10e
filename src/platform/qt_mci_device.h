#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QAudioOutput;
class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace storyloom {

// One open multimedia device: a sound file, or a video whose frames are
// handed to the game window it was opened in (looked up again by number for
// every frame, since that window may be gone by then).
class QtMciDevice : public QObject {
    Q_OBJECT
public:
    enum class Kind { Sound, Video };

    QtMciDevice(Kind kind, const QString& path, qint64 parentWindow);
    ~QtMciDevice() override;

    // Stops for good and takes the video picture off its window. The object
    // may still be on the stack of a wait, so it outlives its closing.
    void Close();

    void Play();
    // Stopping keeps the position and the last picture, as a stopped device does.
    void Stop();
    void Pause();
    void Seek(qint64 milliseconds);
    void SeekToEnd();
    // Places the video picture at a rectangle of its window (pixels); without
    // it the video shows at its natural size in the top-left corner.
    void PutWindow(const QRect& target);

    // "playing", "paused" or "stopped".
    QString Mode() const;
    bool IsPlaying() const { return state_ == State::Playing; }
    qint64 LengthMs();
    qint64 PositionMs() const;

signals:
    // Playing has ended: at the end of the file, or because it could not be played.
    void PlaybackEnded();

private:
    enum class State { Stopped, Playing, Paused };

    void OnVideoFrame(const QVideoFrame& frame);
    void EndPlayback();
    void WaitUntilLoaded();

    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QMediaPlayer> player_;
    qint64 parentWindow_;
    std::optional<QRect> target_;
    bool pictureShown_ = false;
    bool closed_ = false;
    State state_ = State::Stopped;
};

} // namespace storyloom
