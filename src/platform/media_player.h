#pragma once

#include <QString>
#include <functional>

namespace storyloom {

// One sound player as the game's sound channels drive it: load a file by
// name, set how often it plays and how loud, play, stop, and ask whether it
// is playing. Volumes are in hundredths of a decibel below full volume
// (0 = full, -4000 = 40 dB quieter), the scale the games' files are made for.
class MediaPlayer {
public:
    // Values of PlayState().
    static constexpr int kStopped = 0;
    static constexpr int kPlaying = 2;

    struct Events {
        // The file has played the last of its PlayCount rounds.
        std::function<void()> endOfMedia;
        // The file could not be played (damaged, unknown format); the player has stopped.
        std::function<void(const QString& description)> failed;
    };

    virtual ~MediaPlayer() = default;

    virtual QString FileName() const = 0;
    // Loads the file. A missing file is not an error here: the player then
    // stays silent when asked to play, the way a sound that cannot be found
    // is skipped.
    virtual void SetFileName(const QString& path) = 0;

    // How many times Play() plays the file; 0 repeats it without end.
    virtual int PlayCount() const = 0;
    virtual void SetPlayCount(int count) = 0;

    virtual int Volume() const = 0;
    virtual void SetVolume(int hundredthsOfDecibel) = 0;

    virtual int PlayState() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;

    void SetEvents(Events events) { events_ = std::move(events); }

protected:
    void NotifyEndOfMedia() const {
        if (events_.endOfMedia) events_.endOfMedia();
    }
    void NotifyFailed(const QString& description) const {
        if (events_.failed) events_.failed(description);
    }

private:
    Events events_;
};

// The linear loudness (0 to 1) of a volume in hundredths of a decibel.
double LinearVolume(int hundredthsOfDecibel);

} // namespace storyloom
