#pragma once

#include "core/game_services.h"
#include "core/hotspot_actions.h"

namespace storyloom {

class Game;
class ScriptHost;

// The script calls of the game window's reset and frame opening, carried
// out by the window's script host.
class ScriptServices : public GameServices {
public:
    explicit ScriptServices(ScriptHost& host) : host_(host) {}

    void DecideControlsReferencesMode() override;
    void ResetScriptSettings() override;
    void LoadProcedures() override;
    void LoadScriptTimeOut() override;
    void ResetModule() override;
    // A frame's script: no hotspot, the click position cleared.
    bool RunFrameScript(const QString& script) override;

private:
    ScriptHost& host_;
};

// The script part of a hotspot action: the hotspot's script runs with the
// click that started it, and its requests go back to the action.
class ScriptActionServices : public ActionServices {
public:
    explicit ScriptActionServices(ScriptHost& host) : host_(host) {}

    void ExecuteActionScript(const QString& code, qint16 iHotspotNumber) override;
    ScriptRequests ActionRequests() const override;
    void SetFrameToLoad(const QString& sFrameToLoad) override;

private:
    ScriptHost& host_;
};

// Makes the window's script host and puts both services in place: behind
// the window's core services when it has them, else as its services. The
// script timers' services follow them.
void InstallScriptServices(Game& game);

} // namespace storyloom
