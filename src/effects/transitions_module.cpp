#include "effects/transitions_module.h"

#include "core/game_flags.h"
#include "effects/slide_strip.h"
#include "platform/raster_ops.h"
#include "platform/settings_store.h"
#include "project/error_report.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"

#include <cmath>

namespace storyloom {

namespace {

using PausedTimer = TransitionHost::PausedTimer;

const QString kFailureDetail = QStringLiteral(
    " Error rendering the full-screen alphablending transitions. Make sure that the file 'Msimg32.dll' is in your "
    "Windows\\System directory. This message will not reappear until you restart the program. ");

bool IsCrossFade(int kind) { return kind == 0 || kind == 1; }

// The byte a progress of 0 to 1 gives, rounded half to even like the
// run-time's byte conversion.
quint8 AlphaAt(double f) { return quint8(std::lrint(f * 255.0)); }

// When no outgoing picture was captured the effect starts from an empty
// (black) frame area.
QImage EmptyFrame(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

TransitionsModule::TransitionsModule(TransitionHost& host, PassClock& clock) : host_(host), clock_(clock) {
    InitializeTransitions();
}

void TransitionsModule::InitializeTransitions() {
    transitionNames_ = {QString(), QStringLiteral("Alphablending"), QStringLiteral("Slide Left"),
                        QStringLiteral("Slide Right"), QStringLiteral("Slide Up"), QStringLiteral("Slide Down")};
}

void TransitionsModule::TransitionStep1(qint16 iTransNumber) {
    if (GameFlags().GameStopped || host_.TransitionsDisabled()) return;
    outgoing_ = QImage();
    // A failure leaves the frame to change without its still.
    RunGuarded(
        [&] {
            outgoing_ = host_.CaptureCurrentFrame();
            // The cross-fade hides the frame area behind a still of the
            // outgoing frame while the new frame is built.
            if (IsCrossFade(iTransNumber)) host_.ShowTransitionCanvas(outgoing_, QPoint(0, 0));
        },
        [](const RuntimeError&) {});
}

void TransitionsModule::TransitionStep2(qint16 iTransNumber, double dTransitionDuration) {
    if (GameFlags().GameStopped || host_.TransitionsDisabled()) {
        // Transitions may have been switched off (or the game stopped) while
        // the frame was built: a still left by the first step must not go on
        // covering the new frame.
        if (!outgoing_.isNull()) host_.HideTransitionCanvas();
        outgoing_ = QImage();
        return;
    }
    const bool frameTimer = host_.IsTimerEnabled(PausedTimer::Timer1);
    const bool messageTimer = host_.IsTimerEnabled(PausedTimer::TimerMessageBox);
    host_.SetTimerEnabled(PausedTimer::Timer1, false);
    host_.SetTimerEnabled(PausedTimer::TimerMessageBox, false);
    // A failed capture ends the effect, but the timers come back and the
    // canvas goes away all the same, or the game would stand still.
    RunGuarded(
        [&] {
            const QImage incoming = host_.CaptureCurrentFrame();
            // Held apart from outgoing_, which a transition started by an
            // event handled between passes replaces.
            const QImage outgoing = outgoing_.isNull() ? EmptyFrame(incoming.size()) : outgoing_;
            PlayTransition(iTransNumber, outgoing, incoming, dTransitionDuration);
            host_.RestartVisibleAnimations();
        },
        [](const RuntimeError&) {});
    if (frameTimer) host_.SetTimerEnabled(PausedTimer::Timer1, true);
    if (messageTimer) host_.SetTimerEnabled(PausedTimer::TimerMessageBox, true);
    host_.HideTransitionCanvas();
    outgoing_ = QImage();
}

void TransitionsModule::PlayTransition(int kind, const QImage& start, const QImage& end, double duration) {
    if (kind >= 0 && kind <= TransitionCount && duration > 0) {
        const bool played = RunGuarded(
            [&] {
                GameFlags().TransitionRunning = true;
                GameFlags().InterruptRequested = false;
                PlayEffect(kind, start, end, duration);
            },
            [this](const RuntimeError& failure) {
                if (!alphaBlendErrorShown_) ReportErrorWithDescription(kFailureDetail, failure);
                alphaBlendErrorShown_ = true;
                GameFlags().TransitionRunning = false;
            });
        // A failed effect leaves the canvas and the fades as they are.
        if (!played) return;
    }
    if (SlideStrip::IsSlide(kind)) host_.HideTransitionCanvas();
    GameFlags().TransitionRunning = false;
    host_.FadeStep(1.0);
}

void TransitionsModule::PlayEffect(int kind, const QImage& start, const QImage& end, double duration) {
    if (IsCrossFade(kind)) {
        QImage pass;
        RunPasses(
            [&](double f) {
                CrossFade(pass, start, end, AlphaAt(f));
                host_.ShowTransitionCanvas(pass, QPoint(0, 0));
            },
            duration);
        return;
    }
    const SlideStrip slide(kind, start, end, host_.FrameSize());
    RunPasses([&](double f) { host_.ShowTransitionCanvas(slide.picture(), slide.OffsetAt(f)); }, duration);
}

// The passes are timed, not counted: a slow machine draws fewer of them in the
// same time. The first pass always runs and the last one draws the end.
void TransitionsModule::RunPasses(const std::function<void(double)>& drawPass, double duration) {
    const double t0 = clock_.Now();
    double previous = t0;
    for (bool first = true; first || previous - t0 <= duration; first = false) {
        const double now = clock_.Now();
        previous = now;
        const double elapsed = now - t0;
        drawPass(elapsed <= duration ? elapsed / duration : 1.0);
        host_.FadeStep(elapsed / duration);
        clock_.WaitForNextPass();
        if (GameFlags().InterruptRequested) {
            GameFlags().InterruptRequested = false;
            GameFlags().TransitionRunning = false;
            return;
        }
    }
}

void TransitionsModule::EnableOrDisableTransitions() {
    RunStepsIgnoringErrors({
        [this] { host_.SetTransitionsDisabled(!host_.TransitionsDisabled()); },
        [this] {
            SettingsStore::Current().Save(QStringLiteral("Software"), ProjectInfo().ProjectName,
                                          kDisableTransitionsKey,
                                          host_.TransitionsDisabled() ? QStringLiteral("True") : QStringLiteral("False"));
        },
    });
}

} // namespace storyloom
