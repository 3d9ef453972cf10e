#pragma once

#include "effects/transition_host.h"

namespace storyloom {

class Game;
class PictureBoxControl;

// The game window's side of a transition. The passes show on picWhere, a
// picture box at the window level laid exactly over the frame area and in
// front of everything while an effect runs; a press on it ends the effect
// and opens or closes the menu bar as a press on the frame would.
class GameTransitionHost : public TransitionHost {
public:
    explicit GameTransitionHost(Game& game);

    PictureBoxControl& picWhere() const { return *picWhere_; }

    QSize FrameSize() const override;
    QImage CaptureCurrentFrame() override;
    void ShowTransitionCanvas(const QImage& picture, QPoint topLeft) override;
    void HideTransitionCanvas() override;
    bool TransitionsDisabled() const override;
    void SetTransitionsDisabled(bool disabled) override;
    bool IsTimerEnabled(PausedTimer timer) const override;
    void SetTimerEnabled(PausedTimer timer, bool enabled) override;
    void RestartVisibleAnimations() override;
    void FadeStep(double progress) override;

private:
    void picWhere_MouseDown(int Button);

    Game& game_;
    PictureBoxControl* picWhere_;
    // Without a menu bar (a window under test) the switch is kept here.
    bool transitionsDisabled_ = false;
};

} // namespace storyloom
