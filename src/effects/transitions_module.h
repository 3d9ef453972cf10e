#pragma once

#include "effects/transition_host.h"
#include "platform/pass_clock.h"

#include <QImage>
#include <QStringList>
#include <functional>

namespace storyloom {

// Frame transitions: the outgoing picture is captured before the new frame is
// built (TransitionStep1), the incoming one after (TransitionStep2), and one
// of the effects animates from the first to the second over a number of
// seconds, a pass per display refresh:
//   0, 1  cross-fade ("Alphablending"; 0 is the empty name and fades too)
//   2     "Slide Left"   the new frame enters from the left
//   3     "Slide Right"  the new frame enters from the right
//   4     "Slide Up"     the new frame enters from the top
//   5     "Slide Down"   the new frame enters from the bottom
// The outgoing still is held in memory, so a read-only game folder does not
// matter. The game window owns one of these for its lifetime.
class TransitionsModule {
public:
    static constexpr int TransitionCount = 5; // the highest valid number
    // The settings key of the player's choice (18 characters: the fourth is
    // the Greek question mark U+037E, five blanks at the end).
    static inline const QString kDisableTransitionsKey = QStringLiteral("Выкл\u037Eпереходы     ");

    TransitionsModule(TransitionHost& host, PassClock& clock);

    // Fills the effect table (done on construction too).
    void InitializeTransitions();
    const QStringList& TransitionNames() const { return transitionNames_; }

    // Before the new frame is built: captures the outgoing picture and, for a
    // cross-fade, covers the frame area with it while the new frame is built.
    void TransitionStep1(qint16 iTransNumber);
    // After the new frame is built: captures it and plays the effect, with
    // the frame and message timers paused, then shows the frame.
    void TransitionStep2(qint16 iTransNumber, double dTransitionDuration);
    // The animation itself, from `start` to `end` on the transition canvas.
    // A kind outside 0 to TransitionCount or a duration of 0 or less shows
    // nothing. A click or key (InterruptRequested) ends it at the next pass.
    void PlayTransition(int kind, const QImage& start, const QImage& end, double duration);

    // The options-menu switch: inverts the check mark of
    // mnuDisableTransitions and stores it as the player's choice.
    void EnableOrDisableTransitions();

    // True once the failure message has been shown; the game reset clears it.
    bool AlphaBlendErrorShown() const { return alphaBlendErrorShown_; }
    void SetAlphaBlendErrorShown(bool shown) { alphaBlendErrorShown_ = shown; }

private:
    void RunPasses(const std::function<void(double)>& drawPass, double duration);
    void PlayEffect(int kind, const QImage& start, const QImage& end, double duration);

    TransitionHost& host_;
    PassClock& clock_;
    QStringList transitionNames_;
    QImage outgoing_;
    bool alphaBlendErrorShown_ = false;
};

} // namespace storyloom
