// The display mode and the discs in the autoplay mode: the command
// `drive LETTER FOLDER` lets a drive letter stand for a folder, as a player
// does in the settings store, and the dump shows the display mode and the
// disc state.
#include "autoplay/autoplay_commands.h"
#include "autoplay/state_dump.h"
#include "core/game.h"
#include "platform/display_device.h"
#include "platform/mounted_drives.h"
#include "platform/ui/canvas.h"
#include "project/cd_index.h"
#include "project/frm_run_from_cd.h"
#include "project/multi_cd.h"
#include "project/resolutions.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QJsonArray>
#include <QJsonObject>

namespace storyloom {

namespace {

QJsonArray SizeOf(QSize size) { return QJsonArray{size.width(), size.height()}; }

// `screen`: the mode the game sees; `desktop`: the real screen; `virtual`:
// the switched mode while it differs from the desktop (null otherwise);
// `picture`: where the game window shows the game picture, [x, y, w, h] in
// pixels of the window (null without a game window).
QJsonValue Display() {
    const DisplayDevice& display = DisplayDevice::Current();
    QJsonObject state{{QStringLiteral("screen"), QJsonArray{GetScreenWidth(), GetScreenHeight()}},
                      {QStringLiteral("desktop"), SizeOf(display.DesktopSize())}};
    const std::optional<QSize> switched = VirtualDisplaySize();
    state.insert(QStringLiteral("virtual"), switched ? QJsonValue(SizeOf(*switched)) : QJsonValue());
    const Game* game = Game::Instance();
    if (game && game->canvas) {
        const QRect picture = game->canvas->TargetRect();
        state.insert(QStringLiteral("picture"),
                     QJsonArray{picture.x(), picture.y(), picture.width(), picture.height()});
    } else {
        state.insert(QStringLiteral("picture"), QJsonValue());
    }
    return state;
}

// `runs_from_cd`, the number of files in the disc index and the drive letter
// kept in the settings store ("" before the first look-up).
// While the disc request is open: `request`, its message, and `drives`, the
// lines of its drive list (both null otherwise).
QJsonValue Discs() {
    QJsonObject state{{QStringLiteral("runs_from_cd"), RunsFromCd()},
                      {QStringLiteral("index"), qint64(CdIndex().size())},
                      {QStringLiteral("DriveLetter"), StoredDriveLetter(QString())},
                      {QStringLiteral("request"), QJsonValue()},
                      {QStringLiteral("drives"), QJsonValue()}};
    if (const auto* window = dynamic_cast<const frmRunFromCD*>(QApplication::activeModalWidget())) {
        state.insert(QStringLiteral("request"), window->lblMessage->text());
        QJsonArray drives;
        for (int i = 0; i < window->Combo1->count(); ++i) drives.append(window->Combo1->itemText(i));
        state.insert(QStringLiteral("drives"), drives);
    }
    return state;
}

void MapDrive(const AutoplayArgs& args) {
    const QString letter = args.words.value(0).toUpper();
    const QString folder = args.TextAfter(1);
    if (letter.size() != 1 || !letter[0].isLetter() || folder.isEmpty())
        throw AutoplayFailure{QStringLiteral("usage: drive LETTER FOLDER")};
    MountedDrives::ChooseFolder(letter[0], QFileInfo(folder).absoluteFilePath());
}

const bool displayRegistered = RegisterDumpSection(QStringLiteral("display"), Display);
const bool discsRegistered = RegisterDumpSection(QStringLiteral("discs"), Discs);
const bool driveRegistered = RegisterAutoplayCommand(QStringLiteral("drive"), MapDrive);

} // namespace

} // namespace storyloom
