/*
 * Loads the project's script procedure text from the Config folder. LoadProcedures reads from the
 * More file whether the lines are scrambled, derives the unscrambling number from the project
 * name, and hands both to ReadProcedures, which skips the header and joins the rest. A read
 * failure is caught here and shown as a message box, so callers get only a string, empty when the
 * file is absent or fails.
 */
#include "project/procedures_file.h"

#include "platform/dialogs.h"
#include "platform/file_lookup.h"
#include "project/ini_functions.h"
#include "project/numeric_text.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/record_reader.h"
#include "project/text_scrambling.h"

namespace storyloom {

namespace {

// Lines before the procedure text. With this many lines or fewer, the first ReadLine of the loop
// below finds the end and throws, which shows the error message.
constexpr int kHeaderLines = 3;

QString ReadProcedures(const QString& path, bool scrambled, qint32 number) {
    RecordReader reader = RecordReader::Open(path);
    for (int i = 0; i < kHeaderLines && !reader.AtEnd(); ++i) reader.ReadLine();
    QString source;
    for (;;) {
        const QString line = reader.ReadLine();
        // Each line is unscrambled on its own with the same number, before the CR LF is added, so
        // line ends never pass through DecryptString.
        source += scrambled ? DecryptString(line, number) : line;
        // The end check follows the append, so no CR LF follows the last line. Example:
        // "A\r\nB\r\n" after the header gives "A\r\nB", because ReadLine consumes the final line
        // end and no empty line follows.
        if (reader.AtEnd()) return source;
        source += QStringLiteral("\r\n");
    }
}

} // namespace

QString LoadProcedures() {
    const qint32 number = NameSum(ProjectInfo().ProjectName);
    const ProjectPathValues& paths = ProjectPaths();
    // Only a ProcEncr value that Val reads as 1 means scrambled; any other value, including a
    // missing one, reads the lines as they are.
    const bool scrambled =
        Val(GetIniString(paths.ConfigPath + QStringLiteral("More"), QStringLiteral("General"),
                         QStringLiteral("ProcEncr"))) == 1;
    const QString path = paths.ConfigPath + QStringLiteral("Procedures");
    // A missing file is no error: the project has no procedures, and nothing is shown.
    if (!FileExists(path)) return {};
    QString source;
    // The source is assigned only when ReadProcedures returns, so a failure partway leaves it
    // empty rather than half read.
    RunGuarded([&] { source = ReadProcedures(path, scrambled, number); },
               [](const RuntimeError&) {
                   // The original's own words, spelling included: players of
                   // existing games know this message.
                   ShowMessage(MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"),
                               QStringLiteral("Error loading projet procedures."));
               });
    return source;
}

} // namespace storyloom
