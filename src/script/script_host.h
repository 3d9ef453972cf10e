#pragma once

#include "platform/vbscript/engine.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace storyloom {

class Game;
class VBScriptActionModule;

// Runs the game's VBScript code for the game window: the project's
// procedures, a frame's or a hotspot's script, a timed event, the console.
// Every run starts from an empty engine, so nothing a script declares
// survives it; what must last lives in project variables or in Action.
class ScriptHost : public QObject {
public:
    // Whether scripts get the game window itself as WindowObject.
    enum ReferencesMode : qint16 { kReferencesUndecided = 0, kReferencesNotAllowed = 1, kReferencesAllowed = 2 };
    static constexpr int kDefaultTimeoutMs = 10000;

    explicit ScriptHost(Game& game);
    ~ScriptHost() override;

    // The host of `game`, made on first use (owned by the window).
    static ScriptHost& Of(Game& game);

    // Runs sText inside StartupProcedure after the project procedures. True
    // when the engine reported an error (the error box has been shown); false
    // otherwise, also when nothing ran because the game is stopped.
    bool ExecuteVBScript(const QString& sText, bool bResetLastClickPosition);
    // Carries out what the script left in Action: the game's end, a frame
    // change (back to the last visited frame too), or else the timed events
    // go on.
    void ApplyScriptOutcome();

    // At the game's reset.
    void ResetScriptSettings();
    void LoadProcedures();
    void LoadScriptTimeOut();
    // When a frame opens while the mode is undecided: a project variable
    // named AllowControlsReferences (any letter case, any kind) allows it.
    void DecideControlsReferencesMode();

    VBScriptActionModule& VBScriptAction() const { return *action_; }
    vbs::Engine& ScriptControl() { return engine_; }

    QString ProceduresText;
    qint16 ControlsReferencesMode = kReferencesUndecided;

private:
    bool RegisterHostObjects();
    void ReportScriptError(const QString& description);

    Game& game_;
    vbs::Engine engine_;
    vbs::Ref<VBScriptActionModule> action_;
};

} // namespace storyloom
