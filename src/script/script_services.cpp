/*
 * Script calls from the game window's reset and frame opening are carried out here by handing them
 * to the window's script host. ScriptServices forwards each reset step unchanged, and
 * ScriptActionServices runs a hotspot's script and reads back what the script asked for. Both
 * services keep only a reference to the host and hold no state of their own.
 */
#include "script/script_services.h"

#include "core/game.h"
#include "script/debug_console.h"
#include "script/script_host.h"
#include "script/script_timers.h"
#include "script/vbscript_action_module.h"

#include <QObject>

namespace storyloom {

void ScriptServices::DecideControlsReferencesMode() { host_.DecideControlsReferencesMode(); }
void ScriptServices::ResetScriptSettings() { host_.ResetScriptSettings(); }
void ScriptServices::LoadProcedures() { host_.LoadProcedures(); }
void ScriptServices::LoadScriptTimeOut() { host_.LoadScriptTimeOut(); }
void ScriptServices::ResetModule() { host_.VBScriptAction().ResetModule(); }

bool ScriptServices::RunFrameScript(const QString& script) {
    // Set before the run so a frame script never sees the hotspot number left by the last action.
    host_.VBScriptAction().iHotspotNumber = 0;
    host_.ExecuteVBScript(script, true);
    // Reports whether the script asked to stop the game.
    return host_.VBScriptAction().bStopGame;
}

void ScriptActionServices::ExecuteActionScript(const QString& code, qint16 iHotspotNumber) {
    host_.VBScriptAction().iHotspotNumber = iHotspotNumber;
    // The click that started the action stays readable by the script.
    host_.ExecuteVBScript(code, false);
}

ActionServices::ScriptRequests ScriptActionServices::ActionRequests() const {
    const VBScriptActionModule& action = host_.VBScriptAction();
    // The fields are copied in the order ScriptRequests declares them: stop flag, frame to load,
    // transition duration, transition number.
    return {action.bStopGame, action.sFrameToLoad, action.dTransitionDuration, action.iTransitionNumber};
}

void ScriptActionServices::SetFrameToLoad(const QString& sFrameToLoad) {
    host_.VBScriptAction().sFrameToLoad = sFrameToLoad;
}

namespace {

// Owns both services for as long as the window lives; the action link
// leaves its chain when it goes.
class ScriptServicesHolder : public QObject {
public:
    explicit ScriptServicesHolder(Game& game, ScriptHost& host)
        : QObject(&game), services(host), actions(host) {}
    ScriptServices services;
    ScriptActionServices actions;
};

} // namespace

void InstallScriptServices(Game& game) {
    ScriptHost& host = ScriptHost::Of(game);
    // Parenting the holder to the window makes Qt delete both services with it.
    auto* holder = new ScriptServicesHolder(game, host);
    game.Services().Append(&holder->services);
    // The core chain gets the script services first; the timers' services and the debug commands
    // are installed after them.
    ActionServices::Install(&holder->actions);
    InstallTimedEventServices(game);
    InstallDebugCommands(game);
}

} // namespace storyloom
