/*
 * Resolves a media path by trying, in order, the path itself, its alternate extension and the disc
 * lookup, and warns when none of them exists.
 */
#include "project/locate_project_file.h"

#include "core/game_flags.h"
#include "platform/dialogs.h"
#include "platform/file_lookup.h"
#include "project/cd_file_lookup.h"
#include "project/path_names.h"
#include "project/interface_texts.h"

namespace storyloom {

namespace {

void WarnMissing(const QString& path) {
    // No warning appears once the game is stopped.
    if (GameFlags().GameStopped) return;
    ShowMessage(MsgIcon::Warning, MsgButtons::Ok, UiTexts(29),
                UiTexts(33) + QStringLiteral("\r\n") + path + QStringLiteral("\r\n\r\n") + UiTexts(34));
}

} // namespace

QString LocateProjectFile(const QString& path) {
    if (FileExists(path)) return path;
    QString candidate = path;
    // Too short to carry a name and an extension: no alternates, no discs.
    if (path.size() >= 5) {
        const QString alternate = AlternateExtension(path);
        if (FileExists(alternate)) return alternate;
        candidate = CdFileLookup::Current().FindFileOnCd(path);
        if (FileExists(candidate)) return candidate;
    }
    // The warning names the last candidate: the disc lookup's answer for longer paths, the path
    // itself for short ones.
    WarnMissing(candidate);
    return candidate;
}

} // namespace storyloom
