#pragma once

#include "effects/transition_host.h"
#include "platform/pass_clock.h"

#include <QImage>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace storyloom::testing {

// A game window reduced to a frame picture: `frame` is what the frame area
// shows (tests change it between the two steps, as building the new frame
// would), `Screen()` is what the player sees, canvas included.
class FakeTransitionHost : public TransitionHost {
public:
    explicit FakeTransitionHost(QImage frame) : frame(std::move(frame)) {}

    QSize FrameSize() const override { return frame.size(); }
    QImage CaptureCurrentFrame() override;
    void ShowTransitionCanvas(const QImage& picture, QPoint topLeft) override;
    void HideTransitionCanvas() override { canvasShown = false; }
    bool TransitionsDisabled() const override { return transitionsDisabled; }
    void SetTransitionsDisabled(bool disabled) override { transitionsDisabled = disabled; }
    bool IsTimerEnabled(PausedTimer timer) const override { return timers.at(timer); }
    void SetTimerEnabled(PausedTimer timer, bool enabled) override { timers[timer] = enabled; }
    void RestartVisibleAnimations() override { ++animationRestarts; }
    void FadeStep(double progress) override { fadeSteps.push_back(progress); }

    QImage Screen() const { return canvasShown ? canvas : frame; }

    QImage frame;
    int captures = 0;
    int failCaptureNumber = 0; // this capture (1 = the first) throws
    bool captureNull = false;  // captures give an empty picture
    bool canvasShown = false;
    QImage canvas;              // the frame area as the canvas shows it
    std::vector<QImage> passes; // every picture shown on the canvas, in order
    bool transitionsDisabled = false;
    std::map<PausedTimer, bool> timers{{PausedTimer::Timer1, true}, {PausedTimer::TimerMessageBox, true}};
    int animationRestarts = 0;
    std::vector<double> fadeSteps;
};

// A clock that gives scripted readings (the last one repeats) and runs a hook
// in place of the wait between passes.
class ScriptedPassClock : public PassClock {
public:
    explicit ScriptedPassClock(std::deque<double> readings) : readings_(std::move(readings)) {}
    double Now() override;
    void WaitForNextPass() override {
        ++waits;
        if (betweenPasses) betweenPasses(waits);
    }

    int waits = 0;
    std::function<void(int wait)> betweenPasses;

private:
    std::deque<double> readings_;
};

QImage Plain(QSize size, QRgb colour);

} // namespace storyloom::testing
