/*
 * Writes and reads a saved game as a sequence of record items in one fixed order: frame, integer
 * variables, hidden hotspots, items, history, seven information items, variants. Each group after
 * the frame is a count followed by its members. The reader follows the writer step by step and
 * passes each value to the SavedGameRestorer as soon as it is read. It returns the frame early
 * when the file ends after the items, the history or the information items.
 */
#include "state/saved_game_file.h"

#include "project/record_reader.h"
#include "project/record_writer.h"
#include "state/variant_record.h"

namespace storyloom {

namespace {

// The day of saving, month first, as saved games have always carried it: 12/09/2004.
QString DateItem(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

// Items 10 to 16: three empty strings, project name, game title, date and
// version, written for information and skipped when loading.
constexpr int kInformationItems = 7;

} // namespace

void WriteSavedGame(const QString& path, const SavedGame& game) {
    RecordWriter writer = RecordWriter::Create(path);
    writer.WriteItems({game.frame});
    writer.WriteItems({int(game.variables.size())});
    for (const auto& [name, value] : game.variables) {
        writer.WriteItems({name});
        writer.WriteItems({int(value)});
    }
    writer.WriteItems({int(game.disappeared.size())});
    for (const auto& [frame, hotspot] : game.disappeared) {
        writer.WriteItems({frame});
        writer.WriteItems({int(hotspot)});
    }
    writer.WriteItems({int(game.items.size())});
    for (const QString& item : game.items) writer.WriteItems({item});
    writer.WriteItems({int(game.history.size())});
    for (const QString& frame : game.history) writer.WriteItems({frame});
    // The reader skips exactly kInformationItems items here, so this list must keep seven entries.
    for (const RecordValue& value : std::vector<RecordValue>{"", "", "", game.projectName, game.gameTitle,
                                                             DateItem(game.date), kSavedGameVersion})
        writer.WriteItems({value});
    writer.WriteItems({int(game.variants.size())});
    for (const auto& [name, value] : game.variants) {
        writer.WriteItems({name});
        writer.WriteItems({RecordValueOf(value)});
    }
    writer.Close();
}

QString ReadSavedGame(const QString& path, SavedGameRestorer& restorer) {
    RecordReader reader = RecordReader::Open(path);
    const QString frame = reader.ReadString();
    for (int i = 0, n = reader.ReadInteger(); i < n; ++i) {
        const QString name = reader.ReadString();
        // The name goes into its own variable first, so it is read before the value; two reads as
        // arguments of one call would run in an unspecified order.
        restorer.ChangeVariable(name, reader.ReadInteger());
    }
    for (int i = 0, n = reader.ReadInteger(); i < n; ++i) {
        const QString frameName = reader.ReadString();
        restorer.AddDisappeared(frameName, reader.ReadInteger());
    }
    for (int i = 0, n = reader.ReadInteger(); i < n; ++i) restorer.AddItem(reader.ReadString());
    // Shorter files end here; the history is cleared only when the file carries one.
    if (reader.AtEnd()) return frame;
    restorer.ClearHistory();
    for (int i = 0, n = reader.ReadInteger(); i < n; ++i) restorer.AppendHistory(reader.ReadString());
    if (reader.AtEnd()) return frame;
    reader.SkipItems(kInformationItems);
    if (reader.AtEnd()) return frame;
    for (int i = 0, n = reader.ReadInteger(); i < n; ++i) {
        const QString name = reader.ReadString();
        restorer.ChangeVariant(name, VariantOf(reader.ReadItem()));
    }
    return frame;
}

} // namespace storyloom
