#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

namespace storyloom {

// What a frame transition needs from the game window. The window implements
// it over its frame picture and controls; tests implement it over an image.
class TransitionHost {
public:
    enum class PausedTimer { Timer1, TimerMessageBox };

    virtual ~TransitionHost() = default;

    // The size of the frame area in pixels.
    virtual QSize FrameSize() const = 0;
    // The frame area's content as the player sees it: background, text boxes,
    // hotspot pictures, still frames of animated pictures and the rippling
    // water; not the inventory strip, in-frame messages or video.
    virtual QImage CaptureCurrentFrame() = 0;

    // The transition canvas lies exactly over the frame area, in front of all
    // of it. Shows `picture` on it with its top-left corner at `topLeft`
    // (frame pixels; the picture is clipped to the frame area).
    virtual void ShowTransitionCanvas(const QImage& picture, QPoint topLeft) = 0;
    // Hides the canvas and lets go of its picture: the frame shows again.
    virtual void HideTransitionCanvas() = 0;

    // The check mark of the menu item mnuDisableTransitions.
    virtual bool TransitionsDisabled() const = 0;
    virtual void SetTransitionsDisabled(bool disabled) = 0;

    // The frame timer and the message timer, which must not fire while a
    // transition draws.
    virtual bool IsTimerEnabled(PausedTimer timer) const = 0;
    virtual void SetTimerEnabled(PausedTimer timer, bool enabled) = 0;

    // Stops and restarts every animated picture whose box is visible, so that
    // animations start afresh on the frame just shown.
    virtual void RestartVisibleAnimations() = 0;

    // Advances the sound fades to `progress` (1 or more finishes them).
    virtual void FadeStep(double progress) = 0;
};

} // namespace storyloom
