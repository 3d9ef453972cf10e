#pragma once

#include "platform/vbscript/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace storyloom {

// What a saved game holds: the ".sav" file in the project folder, one item a
// line, in this order.
struct SavedGame {
    QString frame;                                          // the frame being shown
    std::vector<std::pair<QString, qint16>> variables;      // integer variables, in list order
    std::vector<std::pair<QString, qint16>> disappeared;    // hidden hotspots: frame, hotspot number
    QStringList items;                                      // the items held, slot 1 first
    QStringList history;                                    // the visited frames, oldest first
    QString projectName;
    QString gameTitle;
    QDate date;                                             // the day of saving
    std::vector<std::pair<QString, vbs::Variant>> variants; // variant variables, in list order
};

// The version line every saved game carries, for information only.
inline const QString kSavedGameVersion = QStringLiteral("Version 3.3.1");

// Writes the saved game. The file is replaced only once it is complete, so
// that a failure half-way (a full disc) never destroys a game saved before
// under the same name. Throws RuntimeError.
void WriteSavedGame(const QString& path, const SavedGame& game);

// What loading a saved game does with each value, in the order of the file:
// the game applies them as they are read, so that whatever was restored
// before a damaged item stays restored.
class SavedGameRestorer {
public:
    virtual ~SavedGameRestorer() = default;
    virtual void ChangeVariable(const QString& name, qint16 value) = 0;
    virtual void AddDisappeared(const QString& frame, qint16 hotspot) = 0;
    virtual void AddItem(const QString& item) = 0;
    // The file holds the visited-frames list: forget the one there is.
    virtual void ClearHistory() = 0;
    virtual void AppendHistory(const QString& frame) = 0;
    virtual void ChangeVariant(const QString& name, const vbs::Variant& value) = 0;
};

// Reads the saved game at `path` into `restorer` and returns its frame.
// Files that end after the items, or after the visited frames, load: the
// groups they lack are left as they are. Throws RuntimeError for a missing
// or damaged file (a count running past the end, a name where a number
// belongs), after passing on everything read before the damage.
QString ReadSavedGame(const QString& path, SavedGameRestorer& restorer);

} // namespace storyloom
