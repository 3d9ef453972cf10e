/*
 * Plays one sound file through a QMediaPlayer that feeds a QAudioOutput. It keeps its own playing
 * flag and play count instead of trusting the backend's state. The end-of-media handler restarts
 * the file until the count is reached, then reports the end. A backend error stops playback and
 * reports a failure.
 */
#include "platform/qt_media_player.h"

#include "platform/file_lookup.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace storyloom {

// Turns hundredths of a decibel into a linear gain of 10^(v/2000). For example, 0 gives 1.0, -2000
// gives 0.1 and -4000 gives 0.01. Positive values are clamped to 1.
double LinearVolume(int hundredthsOfDecibel) {
    return std::clamp(std::pow(10.0, hundredthsOfDecibel / 2000.0), 0.0, 1.0);
}

QtMediaPlayer::QtMediaPlayer()
    : output_(std::make_unique<QAudioOutput>()), player_(std::make_unique<QMediaPlayer>()) {
    player_->setAudioOutput(output_.get());
    output_->setVolume(LinearVolume(volume_));
    // Only EndOfMedia is acted on; other status changes are ignored.
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) OnEndOfMedia();
    });
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& description) { OnError(description); });
}

QtMediaPlayer::~QtMediaPlayer() {
    // The player must let go of its output before the output goes away.
    player_.reset();
}

void QtMediaPlayer::SetFileName(const QString& path) {
    // Any playback stops first, so a new file never inherits the old file's playing state.
    playing_ = false;
    player_->stop();
    fileName_ = path;
    const QString onDisk = NativePath(path);
    fileFound_ = QFileInfo(onDisk).isFile();
    const QUrl source = fileFound_ ? QUrl::fromLocalFile(onDisk) : QUrl();
    // A missing file gets an empty source, and fileFound_ keeps Play from starting it. The source
    // is reset only when it changes, to avoid reloading the same file.
    if (player_->source() != source) player_->setSource(source);
}

void QtMediaPlayer::SetVolume(int hundredthsOfDecibel) {
    volume_ = hundredthsOfDecibel;
    output_->setVolume(LinearVolume(hundredthsOfDecibel));
}

void QtMediaPlayer::Play() {
    // A Play while already playing does nothing, so the round count is not reset midway.
    if (!fileFound_ || playing_) return;
    roundsPlayed_ = 0;
    playing_ = true;
    player_->play();
}

void QtMediaPlayer::Stop() {
    playing_ = false;
    player_->stop();
}

// Repeats are counted here rather than left to the backend, which ignores
// its own loop count for MIDI files.
void QtMediaPlayer::OnEndOfMedia() {
    // An end reported after Stop or an error is ignored.
    if (!playing_) return;
    ++roundsPlayed_;
    // A count of 0 or less repeats forever. With a count of 3, the first two ends restart from 0
    // and the third reports the end.
    if (playCount_ <= 0 || roundsPlayed_ < playCount_) {
        player_->setPosition(0);
        player_->play();
        return;
    }
    playing_ = false;
    NotifyEndOfMedia();
}

void QtMediaPlayer::OnError(const QString& description) {
    playing_ = false;
    player_->stop();
    NotifyFailed(description);
}

} // namespace storyloom
