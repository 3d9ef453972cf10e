#pragma once

#include "platform/vbscript/interaction_hooks.h"
#include "platform/vbscript/native_object.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace storyloom {

class Game;

// The Action methods that reach the system around the game: starting a
// program and waiting for it, the game's default pointer, and listing
// folders the way scripts know it (a first call with a pattern, then calls
// with an empty name for the next match).
void AddSystemMethods(vbs::MemberTable& table);

// Starts the program and lets the window's events run until it has ended.
// The game window is disabled meanwhile and Timer1 paused; both are given
// back afterwards, also when the program cannot be started (reported).
void OpenExeFileAndWait(Game& game, const QString& sFileTitle);

// Makes a cursor of the icons folder (or the system arrow for "" and
// "default") the game's default pointer, on every control that showed the
// previous default. A file that does not exist changes nothing.
void ChangeDefaultCursor(Game& game, const QString& sFilename);

// The next name of the listing: a new listing when sPathName is not empty
// (iAttributes 2 adds hidden entries, 16 folders). "" when nothing (more)
// matches. Continuing without any listing started is a script error.
QString DDir(Game& game, const QString& sPathName, qint16 iAttributes);

// Lets the script engine's LoadPicture read pictures with the player's
// picture loader; relative paths are taken from the game's folder.
void ConnectScriptPictures(vbs::InteractionHooks& hooks);

} // namespace storyloom
