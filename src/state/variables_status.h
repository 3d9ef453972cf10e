#pragma once

#include <QString>
#include <QStringList>

namespace storyloom {

class ProjectVariables;

// The listing of every project variable and its value that the Debug menu
// shows, for the game's author checking the game's logic while playing.

// The lines: a help text, the integer variables under their heading, then
// the variant variables under theirs ("Name = value"). Throws
// vbs::ScriptError for a value that has no text form.
QStringList VariablesStatusLines(const ProjectVariables& variables);

// The texts of the boxes that show the lines, 25 lines to a box; each box
// after the first begins with a line of blanks.
QStringList VariablesStatusPages(const QStringList& lines);

// "View variables status...": the boxes one after the other, each waiting
// for the player.
void mnuViewVariables_Click(const ProjectVariables& variables);

} // namespace storyloom
