#pragma once

#include <QString>

namespace storyloom {

class Game;

// The script commands of the Debug menu: a console that runs VBScript typed
// by the person testing the game in the game's own script environment and
// remembers the last statement, and the procedures editor, which the player
// does not have.

// The settings key of the remembered statement.
inline const QString kExecuteVBScriptCodeKey = QStringLiteral("ExecuteVBScriptCode");

// Asks for a statement (the remembered one offered), runs it and acts on
// the requests it leaves in Action. The statement is remembered unless it
// ended the game or the console itself failed.
void mnuExecuteVBScript_Click(Game& game);
void mnuEditProcedures_Click();

// Connects both commands and the variables window to the window's Debug
// menu, when it has one.
void InstallDebugCommands(Game& game);

} // namespace storyloom
