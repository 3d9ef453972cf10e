#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QListWidget;

namespace storyloom {

// Where saved games live. They belong in the project folder, beside the
// game; a game installed for the whole system has a folder its players
// cannot write to, so their games go to a folder of their own for that
// project ($XDG_DATA_HOME/storyloom/<ProjectName>/). Both places are listed
// and loaded, so that games saved before the folder became read-only, or
// shipped with the game, stay playable.

// The per-user folder for the running project, ending in a separator (it is
// not created here).
QString UserSavedGamesFolder();

// The folders searched for saved games: the project folder, then the
// per-user folder.
QStringList SavedGameFolders();

// The folder new games are saved to: the project folder when it can be
// written to, else the per-user folder, created when needed.
QString SaveFolder();

// The file a saved game of that name is read from: the newest of the files
// of that name in the folders searched (letter case of the folder's files
// ignored, as on the game's home system), or "" when there is none.
QString FindSavedGame(const QString& name);
// Every file of that name in the folders searched.
QStringList SavedGameFiles(const QString& name);
// The newest of `files` (the first of those of the same time), or "" when
// there is none.
QString NewestSavedGameFile(const QStringList& files);

// The names of the saved games ("*.sav" files longer than four characters,
// the last four characters taken off), oldest first; files of the same time
// keep their alphabetical order. A name found in both folders is listed
// once, at the time of its newest file. Folders or files that cannot be read
// are skipped.
QStringList ListSavedGames();

// Tells whether the player may write into a folder. The test of the file
// system is the default; tests replace it, since a superuser can write
// anywhere. Gives back the one it replaces (an empty function restores the
// default).
using FolderWritableCheck = std::function<bool(const QString& folder)>;
FolderWritableCheck SetFolderWritableCheck(FolderWritableCheck check);

// Fills the list of a save or load window with the saved games.
void ShowSavedGamesIn(QListWidget& list);
// The names the last save or load window listed (for the autoplay dump).
const QStringList& LastListedSavedGames();

} // namespace storyloom
