#pragma once

#include <QImage>
#include <QMovie>
#include <QObject>
#include <QSize>
#include <QString>

namespace storyloom {

// An animated GIF as hotspots show it: loaded from a file, played at a
// speed, with the still frame of the moment available to whoever paints
// it (the game picture, the capture of a transition).
class AnimatedPicture : public QObject {
    Q_OBJECT
public:
    // The speed the authoring tool uses by default: the file's own pace.
    static constexpr int kNormalSpeed = 50;

    AnimatedPicture();

    // Loads the file (a Windows path is fine) and shows its first frame,
    // stopped. Throws RuntimeError "File not found" or "Invalid picture".
    void SetFileName(const QString& path);
    QString FileName() const { return fileName_; }

    // Higher is faster, in proportion: 100 plays twice as fast as 50.
    void SetSpeed(int speed);
    int Speed() const { return speed_; }

    // Plays from the first frame, repeating as the file says.
    void Play();
    // Stops; the next Play starts from the beginning again.
    void Stop();
    bool IsPlaying() const { return movie_.state() == QMovie::Running; }

    // The natural size in pixels (empty before a file is loaded).
    QSize Size() const { return size_; }
    QImage CurrentFrame() const { return movie_.currentImage(); }

signals:
    // The picture has changed and wants to be painted again.
    void FrameChanged();

private:
    QMovie movie_;
    QString fileName_;
    QSize size_;
    int speed_ = kNormalSpeed;
};

} // namespace storyloom
