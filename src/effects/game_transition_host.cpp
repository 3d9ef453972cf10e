#include "effects/game_transition_host.h"

#include "core/game.h"
#include "core/game_flags.h"
#include "core/game_menus.h"
#include "effects/frame_capture.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/form_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"

namespace storyloom {

namespace {


TimerControl& TimerOf(const Game& game, TransitionHost::PausedTimer timer) {
    return timer == TransitionHost::PausedTimer::Timer1 ? *game.Timer1 : *game.TimerMessageBox;
}

} // namespace

GameTransitionHost::GameTransitionHost(Game& game)
    : game_(game), picWhere_(new PictureBoxControl(QStringLiteral("picWhere"), &game)) {
    picWhere_->SetContainer(game.form);
    picWhere_->SetVisible(false);
    picWhere_->SetBackColor(kVbBlack);
    picWhere_->SetScaleMode(PictureBoxControl::kScalePixels);
    picWhere_->events.mouseDown = [this](VisualControl&, const MouseEventArgs& args) { picWhere_MouseDown(args.button); };
}

QSize GameTransitionHost::FrameSize() const { return game_.PictureBox->ClientSizePx(); }

QImage GameTransitionHost::CaptureCurrentFrame() { return storyloom::CaptureCurrentFrame(game_); }

void GameTransitionHost::ShowTransitionCanvas(const QImage& picture, QPoint topLeft) {
    if (!picWhere_->Visible()) {
        const PictureBoxControl& frame = *game_.PictureBox;
        picWhere_->Move(frame.Left(), frame.Top(), frame.Width(), frame.Height());
        // The game's own pointer, as over the frame it covers.
        game_.Services().ApplyDefaultPointer(*picWhere_);
        picWhere_->ZOrder(0);
        picWhere_->SetVisible(true);
    }
    picWhere_->SetOverlay(picture, QRect(topLeft, picture.size()));
}

void GameTransitionHost::HideTransitionCanvas() {
    picWhere_->SetVisible(false);
    picWhere_->ClearOverlay();
}

bool GameTransitionHost::TransitionsDisabled() const {
    const GameMenus* menus = GameMenus::Of(game_);
    return menus ? menus->TransitionsDisabled() : transitionsDisabled_;
}

void GameTransitionHost::SetTransitionsDisabled(bool disabled) {
    if (GameMenus* menus = GameMenus::Of(game_))
        menus->SetTransitionsDisabled(disabled);
    else
        transitionsDisabled_ = disabled;
}

bool GameTransitionHost::IsTimerEnabled(PausedTimer timer) const { return TimerOf(game_, timer).Enabled(); }

void GameTransitionHost::SetTimerEnabled(PausedTimer timer, bool enabled) { TimerOf(game_, timer).SetEnabled(enabled); }

void GameTransitionHost::RestartVisibleAnimations() {
    for (const int index : game_.AniGif->Indices()) {
        if (index == 0) continue;
        const FrameControl* box = game_.AniGifBox->Find(index);
        if (!box || !box->Visible()) continue;
        AnimatedGifControl& animation = game_.AniGif->Item(index);
        animation.Stop();
        animation.Play();
    }
}

// The fades of the sound channels belong to the sound link further down
// the window's chain.
void GameTransitionHost::FadeStep(double progress) { game_.Services().FadeStep(progress); }

// The canvas covers the frame, so a press on it stands for a press on the
// frame: it ends the effect (the new frame is already built underneath) and
// works the menu bar.
void GameTransitionHost::picWhere_MouseDown(int Button) {
    game_.StopMovie = true;
    GameFlags().InterruptRequested = true;
    if (Button == kRightButton)
        ToggleMenusOnRightClick(game_);
    else
        game_.Services().HideMenus();
}

} // namespace storyloom
