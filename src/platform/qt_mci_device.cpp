/*
 * Plays one sound or video file through QMediaPlayer, and keeps its own playing, paused or stopped
 * state beside the player's. The player's end-of-media, invalid-media and error reports all go to
 * EndPlayback, which emits PlaybackEnded only when the state was playing. Video frames come
 * through a sink and are drawn on the window found by number, at the target rectangle. Close acts
 * only once and is also run by the destructor; length questions first wait, without user input,
 * for loading to finish.
 */
#include "platform/qt_mci_device.h"

#include "platform/video_window.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QImage>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace storyloom {

namespace {
// How long a question about the length may wait for a file that is still loading.
constexpr int kLoadWaitMs = 3000;
} // namespace

QtMciDevice::QtMciDevice(Kind kind, const QString& path, qint64 parentWindow)
    : output_(std::make_unique<QAudioOutput>()), player_(std::make_unique<QMediaPlayer>()),
      parentWindow_(parentWindow) {
    player_->setAudioOutput(output_.get());
    // Only a video device gets a sink, so only video devices ever receive frames.
    if (kind == Kind::Video) {
        sink_ = std::make_unique<QVideoSink>();
        player_->setVideoOutput(sink_.get());
        connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &QtMciDevice::OnVideoFrame);
    }
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) EndPlayback();
    });
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, [this] { EndPlayback(); });
    // Loading starts here and goes on in the event loop; LengthMs waits for it when asked early.
    player_->setSource(QUrl::fromLocalFile(path));
}

QtMciDevice::~QtMciDevice() {
    Close();
    // The player must let go of its outputs before they go away.
    player_.reset();
}

void QtMciDevice::Close() {
    if (closed_) return;
    closed_ = true;
    // If the device was playing, EndPlayback emits PlaybackEnded here once; a second Close returns
    // early because closed_ is already set.
    player_->stop();
    EndPlayback();
    if (pictureShown_)
        if (VideoWindow* window = VideoWindows::Find(parentWindow_)) window->HideVideo();
    pictureShown_ = false;
}

void QtMciDevice::Play() {
    if (closed_ || player_->mediaStatus() == QMediaPlayer::InvalidMedia || player_->error() != QMediaPlayer::NoError) {
        // Nothing to play: the device answers "stopped" at once.
        state_ = State::Stopped;
        return;
    }
    state_ = State::Playing;
    player_->play();
}

void QtMciDevice::Stop() {
    state_ = State::Stopped;
    // Pausing rather than stopping the player is what keeps the position and the last picture.
    player_->pause();
}

void QtMciDevice::Pause() {
    // Pausing a stopped device leaves its state stopped.
    if (state_ == State::Playing) state_ = State::Paused;
    player_->pause();
}

void QtMciDevice::Seek(qint64 milliseconds) {
    // A seek always leaves the device stopped, even if it was playing; negative positions become
    // 0.
    Stop();
    player_->setPosition(std::max<qint64>(0, milliseconds));
}

// LengthMs may block up to kLoadWaitMs while the file is still loading.
void QtMciDevice::SeekToEnd() { Seek(LengthMs()); }

void QtMciDevice::PutWindow(const QRect& target) { target_ = target; }

QString QtMciDevice::Mode() const {
    switch (state_) {
    case State::Playing: return QStringLiteral("playing");
    case State::Paused: return QStringLiteral("paused");
    case State::Stopped: break;
    }
    return QStringLiteral("stopped");
}

qint64 QtMciDevice::LengthMs() {
    WaitUntilLoaded();
    // If the wait timed out or loading failed, this is whatever the player knows then, 0 while the
    // length is unknown.
    return player_->duration();
}

qint64 QtMciDevice::PositionMs() const { return player_->position(); }

void QtMciDevice::OnVideoFrame(const QVideoFrame& frame) {
    // Frames arriving after Close are dropped, so the picture is not put back after HideVideo.
    if (closed_ || !frame.isValid()) return;
    VideoWindow* window = VideoWindows::Find(parentWindow_);
    if (!window) return;
    const QImage image = frame.toImage();
    // Without PutWindow, a 320x240 frame is drawn at (0,0) with size 320x240.
    window->ShowVideoFrame(image, target_.value_or(QRect(QPoint(0, 0), image.size())));
    // Recorded so that Close hides the picture only on a window that was given one.
    pictureShown_ = true;
}

void QtMciDevice::EndPlayback() {
    const bool wasPlaying = state_ == State::Playing;
    state_ = State::Stopped;
    // Emitting only on the change from playing means several end reports for one file, or a stop
    // after an end, signal at most once per Play.
    if (wasPlaying) emit PlaybackEnded();
}

// Length is known only once the file has loaded. Loading runs on the event
// loop; user input waits meanwhile, as it would for a device being opened.
void QtMciDevice::WaitUntilLoaded() {
    // A file that has already loaded, failed or was never loading returns at once.
    if (player_->mediaStatus() != QMediaPlayer::LoadingMedia) return;
    QEventLoop loop;
    // The timer caps the wait at kLoadWaitMs; the status handler below ends it as soon as loading
    // is over.
    QTimer::singleShot(kLoadWaitMs, &loop, &QEventLoop::quit);
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, [&loop](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::LoadingMedia) loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace storyloom
