#include "core/display_services.h"

#include "core/game.h"
#include "core/game_flags.h"
#include "core/game_services.h"
#include "platform/ui/timer_control.h"
#include "project/multi_cd.h"
#include "project/resolutions.h"
#include "script/display_script_methods.h"
#include "script/script_host.h"
#include "script/vbscript_action_module.h"
#include "state/game_snapshot.h"

#include <QCoreApplication>
#include <QObject>

namespace storyloom {

namespace {

// Everything that moves stops while the player looks for a disc: the frame
// and message timers, the timed events, the video and the sounds. The game
// itself is not stopped; it resumes once the disc is found.
void HaltEverything(Game& game) {
    game.StopMovie = true;
    GameFlags().InterruptRequested = true;
    QCoreApplication::processEvents();
    game.Timer1->SetEnabled(false);
    game.TimerMessageBox->SetEnabled(false);
    GameServices& services = game.Services();
    services.PauseTimedEvents();
    services.StopMovie();
    services.CloseMovie();
    services.StopAllPlayers();
}

class DisplayServices : public QObject, public GameServices {
public:
    explicit DisplayServices(Game& game) : QObject(&game), game_(game) {
        SetCenterWindowAndPictureBox([this] { game_.CenterWindowAndPictureBox(); });
        CdRequestHooks() = {
            [this] { return GameTimerStates{game_.Timer1->Enabled(), game_.TimerMessageBox->Enabled()}; },
            [this] { HaltEverything(game_); },
            [this] { ScriptHost::Of(game_).VBScriptAction().StopEverything(); },
            [this](const GameTimerStates& states) {
                game_.Timer1->SetEnabled(states.Timer1);
                game_.TimerMessageBox->SetEnabled(states.TimerMessageBox);
                game_.Services().StartTimedEvents();
            },
        };
        SavedGameHooksInUse().ResolutionOnLoadGame = ResolutionRequestedForLoadedGames;
    }

    ~DisplayServices() override {
        SetCenterWindowAndPictureBox({});
        CdRequestHooks() = {};
        SavedGameHooksInUse().ResolutionOnLoadGame = {};
    }

    void RestoreDisplayMode() override { storyloom::RestoreDisplayMode(); }

    // The reset of a game forgets the mode a script asked loaded games to
    // use; the script settings further down the chain are reset too.
    void ResetScriptSettings() override {
        ForgetResolutionForLoadedGames();
        GameServices::ResetScriptSettings();
    }

private:
    Game& game_;
};

} // namespace

void InstallDisplayServices(Game& game) { game.Services().Append(new DisplayServices(game)); }

} // namespace storyloom
