/*
 * Connects the Debug menu's script commands to the game window. The console command asks for a
 * VBScript statement, prefilled with the one last saved for this project, and runs it through the
 * window's ScriptHost. It then applies what the statement left in Action, and saves the statement
 * only when it did not end the game. The procedures command only shows a message.
 * InstallDebugCommands connects nothing when the window has no GameMenus.
 */
#include "script/debug_console.h"

#include "core/game.h"
#include "core/game_menus.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "script/script_host.h"
#include "script/vbscript_action_module.h"
#include "state/variables_status.h"

namespace storyloom {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString Application() { return QStringLiteral("Software"); }

// The stored value is keyed by application and project name, so each project offers its own last
// statement; an empty string comes back when none was saved.
QString RememberedCode() {
    QString code;
    // A store that cannot be read offers nothing.
    RunGuarded([&] { code = SettingsStore::Current().Get(Application(), ProjectInfo().ProjectName,
                                                         kExecuteVBScriptCodeKey, QString()); },
               [](const RuntimeError&) {});
    return code;
}

QString ConsolePrompt() {
    return QStringLiteral("Enter the VBScript code you want to execute and then click OK.") + kLineEnd + kLineEnd +
           QStringLiteral("For example, to retrieve the value of a variable, use the following code:") + kLineEnd +
           kLineEnd + QStringLiteral("                MsgBox VARIABLE_NAME") + kLineEnd + kLineEnd;
}

} // namespace

void mnuExecuteVBScript_Click(Game& game) {
    const std::optional<QString> answer = Dialogs::Current().ShowInput(
        {QStringLiteral("Execute VBScript Code (for advanced users)"), ConsolePrompt(), RememberedCode()});
    // A cancelled dialog (no value) and an empty answer both return without running, applying or
    // saving anything.
    if (!answer || answer->isEmpty()) return;
    const QString code = *answer;
    RunGuarded(
        [&] {
            ScriptHost& host = ScriptHost::Of(game);
            // No ResetModule: what earlier scripts left in Action is acted
            // upon together with what this statement asks for. Errors of the
            // statement itself are the script host's to report.
            host.ExecuteVBScript(code, true);
            // The flag is read before ApplyScriptOutcome, which starts unloading the window when
            // it is set; a statement that ended the game is therefore never saved.
            const bool stopGame = host.VBScriptAction().bStopGame;
            host.ApplyScriptOutcome();
            if (stopGame) return;
            SettingsStore::Current().Save(Application(), ProjectInfo().ProjectName, kExecuteVBScriptCodeKey, code);
        },
        [&](const RuntimeError& error) {
            // Only failures thrown out of the host calls or the save reach this box, which quotes
            // the statement before the error's description.
            ShowMessage(MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error Executing VBScript Code"),
                        QStringLiteral("Unable to execute the following VBScript code:") + kLineEnd + kLineEnd + code +
                            kLineEnd + kLineEnd + error.description());
        });
}

void mnuEditProcedures_Click() {
    ShowMessage(MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Not Available"),
                QStringLiteral("This command is not available in the compiled version of the project."));
}

void InstallDebugCommands(Game& game) {
    GameMenus* menus = GameMenus::Of(game);
    if (!menus) return;
    // The lambdas capture the window by reference; the variables command reads game.variables at
    // each click, not at install time.
    menus->ExecuteVBScriptCommand = [&game] { mnuExecuteVBScript_Click(game); };
    menus->EditProceduresCommand = [] { mnuEditProcedures_Click(); };
    menus->ViewVariablesCommand = [&game] { mnuViewVariables_Click(game.variables); };
}

} // namespace storyloom
