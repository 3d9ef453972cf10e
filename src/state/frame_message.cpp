// The in-frame message: a black band on the bottom edge of the game picture
// with the text centred in it. It is sized to its text anew for every
// message, so that one line or several always fit.
#include "state/frame_message.h"

#include "core/game.h"
#include "core/hotspot_actions.h"
#include "platform/dialogs.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/timer_control.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"

namespace storyloom {

namespace {

// Room around the text: below the label's top (240) and in all (525).
constexpr double kLabelTopTwips = 240;
constexpr double kBandPaddingTwips = 525;

} // namespace

int FrameMessageMilliseconds(const QString& text) { return int(text.size()) * 70 + 1000; }

void ShowMessage(Game& game, const QString& text, bool inFrame) {
    RunProcedure({QStringLiteral(" Unable to display text message."), false, false}, [&] {
        if (!inFrame) {
            ShowMessage(MsgIcon::Information, MsgButtons::Ok, ProjectInfo().GameTitle, text);
            return;
        }
        FrameControl& band = *game.FrameMessageBox;
        LabelControl& label = *game.LabelMessageBox;
        band.Move(0, band.Top(), game.PictureBox->Width(), band.Height());
        // An empty, centred label placed at the middle grows equally to both
        // sides once it takes the text.
        label.SetAutoSize(true);
        label.SetCaption(QString());
        label.Move(band.Width() / 2, kLabelTopTwips, label.Width(), label.Height());
        label.SetCaption(text);
        const double height = label.Height() + kBandPaddingTwips;
        band.Move(0, game.PictureBox->Height() - height, band.Width(), height);
        label.SetVisible(true);
        band.SetVisible(true);
        band.ZOrder(0);
        // A message shown while another is up gets its full time.
        game.TimerMessageBox->SetInterval(FrameMessageMilliseconds(text));
        game.TimerMessageBox->SetEnabled(false);
        game.TimerMessageBox->SetEnabled(true);
    });
}

void HideFrameMessage(Game& game) {
    game.FrameMessageBox->SetVisible(false);
    game.LabelMessageBox->SetVisible(false);
    game.TimerMessageBox->SetEnabled(false);
    game.TimerMessageBox->SetInterval(0);
}

void ConnectFrameMessage(Game& game) {
    FrameControl& band = *game.FrameMessageBox;
    LabelControl& label = *game.LabelMessageBox;
    band.SetBackColor(kVbBlack);
    band.SetBorderStyle(0);
    label.SetBackStyle(LabelControl::kTransparent);
    label.SetForeColor(kVbWhite);
    ControlFont font;
    font.name = QStringLiteral("MS Sans Serif");
    font.size = 12;
    font.bold = true;
    label.SetFont(font);
    label.SetAlignment(LabelControl::kAlignCenter);
    label.SetAutoSize(true);

    auto dismiss = [&game](VisualControl&) { HideFrameMessage(game); };
    band.events.click = dismiss;
    label.events.click = dismiss;
    auto pointerOver = [](VisualControl&, const MouseEventArgs&) { ActionServices::Current().CloseInventoryStrip(); };
    band.events.mouseMove = pointerOver;
    label.events.mouseMove = pointerOver;
    game.TimerMessageBox->onTimer = [&game](TimerControl&) { HideFrameMessage(game); };
}

QJsonObject FrameMessageState(const Game& game) {
    return {{QStringLiteral("visible"), game.FrameMessageBox->Visible()},
            {QStringLiteral("text"), game.LabelMessageBox->Caption()}};
}

} // namespace storyloom
