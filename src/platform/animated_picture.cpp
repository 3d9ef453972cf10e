/*
 * Wraps a QMovie that refuses files without a first frame and scales its speed against
 * kNormalSpeed.
 */
#include "platform/animated_picture.h"

#include "platform/file_lookup.h"
#include "platform/runtime_error.h"

#include <QFileInfo>

namespace storyloom {

AnimatedPicture::AnimatedPicture() {
    movie_.setCacheMode(QMovie::CacheAll);
    connect(&movie_, &QMovie::frameChanged, this, &AnimatedPicture::FrameChanged);
}

void AnimatedPicture::SetFileName(const QString& path) {
    const QString onDisk = NativePath(path);
    if (!QFileInfo(onDisk).isFile()) throw RuntimeError(RuntimeError::FileNotFound);
    movie_.stop();
    movie_.setFileName(onDisk);
    // On failure the movie, name and size are emptied, so FileName and Size report nothing loaded.
    if (!movie_.isValid() || !movie_.jumpToFrame(0) || movie_.currentImage().isNull()) {
        movie_.setFileName(QString());
        fileName_.clear();
        size_ = {};
        throw RuntimeError(RuntimeError::InvalidPicture);
    }
    fileName_ = path;
    size_ = movie_.currentImage().size();
    emit FrameChanged();
}

void AnimatedPicture::SetSpeed(int speed) {
    speed_ = std::max(1, speed);
    // QMovie takes a percentage: 100 gives 200, 50 gives 100, and 25 gives 50. The floor of 1
    // keeps it positive.
    movie_.setSpeed(speed_ * 100 / kNormalSpeed);
}

void AnimatedPicture::Play() {
    if (fileName_.isEmpty()) return;
    // Stopping first makes start begin again from the first frame.
    movie_.stop();
    movie_.start();
}

void AnimatedPicture::Stop() { movie_.stop(); }

} // namespace storyloom
