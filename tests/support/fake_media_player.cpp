/*
 * Each setter and command goes through Record first. Record throws a RuntimeError once for the
 * call armed by FailNext, or else logs the call with its argument. State changes only after Record
 * returns, so a failed call leaves the properties as they were. Finish and Fail skip the log and
 * send the end or failure notice.
 */
#include "support/fake_media_player.h"

#include "platform/runtime_error.h"

namespace storyloom::test {

void FakeMediaPlayer::Record(const QString& call, const QString& argument) {
    if (call == failNext_) {
        failNext_.clear();
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    }
    log << (argument.isNull() ? call : call + ' ' + argument);
}

void FakeMediaPlayer::SetFileName(const QString& path) {
    Record("FileName", path);
    playing_ = false;
    fileName_ = path;
}

void FakeMediaPlayer::SetPlayCount(int count) {
    Record("PlayCount", QString::number(count));
    playCount_ = count;
}

void FakeMediaPlayer::SetVolume(int hundredthsOfDecibel) {
    Record("Volume", QString::number(hundredthsOfDecibel));
    volume_ = hundredthsOfDecibel;
}

void FakeMediaPlayer::Play() {
    Record("Play");
    playing_ = true;
}

void FakeMediaPlayer::Stop() {
    Record("Stop");
    playing_ = false;
}

void FakeMediaPlayer::Finish() {
    playing_ = false;
    NotifyEndOfMedia();
}

void FakeMediaPlayer::Fail(const QString& description) {
    playing_ = false;
    NotifyFailed(description);
}

} // namespace storyloom::test
