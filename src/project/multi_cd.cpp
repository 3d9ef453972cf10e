#include "project/multi_cd.h"

#include "core/game_flags.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/file_lookup.h"
#include "platform/modal_window.h"
#include "platform/settings_store.h"
#include "project/cd_file_lookup.h"
#include "project/cd_index.h"
#include "project/frm_run_from_cd.h"
#include "project/initialize_project.h"
#include "project/interface_texts.h"
#include "project/path_names.h"
#include "project/project_information.h"

#include <QLabel>
#include <QComboBox>
#include <optional>

namespace storyloom {

namespace {

template <typename Hook, typename... Args>
void RunHook(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

GameTimerStates NoteTimers() {
    const auto& note = CdRequestHooks().NoteTimers;
    return note ? note() : GameTimerStates{};
}

QString DiscFolder(const QString& kindFolder) {
    return QStringLiteral(":\\Data\\") + ProjectInfo().GameTitle + u'\\' + kindFolder + u'\\';
}
const QString kFramesOnDisc = QStringLiteral("Frames");
const QString kAreasOnDisc = QStringLiteral("Areas");

// The file under the same name in the disc's Frames folder, else in its
// Areas folder.
std::optional<QString> FindDirectlyOnDisc(const QString& drive, const QString& path) {
    const QString title = GetFileTitle(path);
    for (const QString& folder : {kFramesOnDisc, kAreasOnDisc}) {
        const QString candidate = AlternateExtension(drive + DiscFolder(folder) + title);
        if (!SafeDir(candidate).isEmpty()) return candidate;
    }
    return std::nullopt;
}

// Our own folders end in '/', names from the index use '\': both count as
// the same separator.
QString Comparable(QString path) { return path.replace(u'\\', u'/'); }

const CdIndexEntry* FindInIndex(const QString& path) {
    const QString wanted = Comparable(path);
    for (const CdIndexEntry& entry : CdIndex())
        if (Comparable(FolderOfKind(entry.kind) + entry.name).compare(wanted, Qt::CaseInsensitive) == 0) return &entry;
    return nullptr;
}

QString CdRequestText(int cdNumber) {
    return UiTexts(47) + QString::number(cdNumber) + u' ' + UiTexts(48);
}

void AskForDisc(const QString& drive, int cdNumber) {
    frmRunFromCD window;
    window.Combo1->setEditText(drive + QStringLiteral(":\\"));
    window.lblMessage->setText(CdRequestText(cdNumber));
    window.FitToMessage();
    ShowModal(window);
}

void WarnWrongDisc(const QString& missing) {
    ShowMessage(MsgIcon::Warning, MsgButtons::Ok, ProjectInfo().GameTitle,
                UiTexts(45) + QStringLiteral("\r\n\r\n") + missing + QStringLiteral("\r\n\r\n") + UiTexts(46));
}

// Asks for the disc until the drive holds `rel` or the player gives up;
// the drive finally chosen.
QString RequestDisc(QString drive, const QString& rel, int cdNumber) {
    // Noted once, before the first halt: after it every timer is stopped, and
    // noting them again would keep them stopped after the disc is found.
    std::optional<GameTimerStates> timers;
    while (!FileExists(drive + rel) && !GameFlags().GameStopped) {
        if (!timers) timers = NoteTimers();
        RunHook(CdRequestHooks().HaltEverything);
        AskForDisc(drive, cdNumber);
        if (GameFlags().GameStopped) {
            RunHook(CdRequestHooks().StopEverything);
            break;
        }
        drive = StoredDriveLetter(drive);
        if (FileExists(drive + rel)) {
            RunHook(CdRequestHooks().ResumeTimers, *timers);
            break;
        }
        WarnWrongDisc(drive + rel);
    }
    return drive;
}

class MultiCdLookup : public CdFileLookup {
public:
    QString FindFileOnCd(const QString& path) override { return storyloom::FindFileOnCd(path); }
};

} // namespace

QString FindCdDrive() {
    QString found = QStringLiteral("d");
    for (char letter = 'A'; letter <= 'V'; ++letter)
        if (Drives::Current().GetDriveType(QChar(letter)) == DriveType::CdRom) found = QChar(letter);
    return found;
}

QString StoredDriveLetter(const QString& defaultLetter) {
    return SettingsStore::Current().Get(QStringLiteral("Software"), ProjectInfo().ProjectName,
                                        QStringLiteral("DriveLetter"), defaultLetter);
}

void StoreDriveLetter(const QString& letter) {
    SettingsStore::Current().Save(QStringLiteral("Software"), ProjectInfo().ProjectName,
                                  QStringLiteral("DriveLetter"), letter);
}

QString FindFileOnCd(const QString& path) {
    if (!RunsFromCd()) return path;
    QString drive = StoredDriveLetter(QString());
    if (drive.isEmpty()) {
        drive = FindCdDrive();
        StoreDriveLetter(drive);
    }
    if (const auto direct = FindDirectlyOnDisc(drive, path)) return *direct;

    if (CdIndex().empty()) return path;
    const CdIndexEntry* entry = FindInIndex(path);
    if (!entry) return AlternateExtension(path);
    QString rel;
    if (entry->kind == kFramesKind)
        rel = DiscFolder(kFramesOnDisc) + entry->name;
    else if (entry->kind == kAreasKind)
        rel = DiscFolder(kAreasOnDisc) + entry->name;
    else
        return path;
    rel = AlternateExtension(rel);
    // The request may run events; the entry is not used past this point.
    return RequestDisc(drive, rel, entry->cdNumber) + rel;
}

CdRequestGameHooks& CdRequestHooks() {
    static CdRequestGameHooks hooks;
    return hooks;
}

void InstallMultiCd() {
    static MultiCdLookup lookup;
    CdFileLookup::Install(&lookup);
    SetDriveMapping([](QChar letter) { return Drives::Current().FolderOf(letter); });
    StartupHooks().LoadCdIndex = LoadCdIndex;
}

namespace {
// Every run can play a game from discs; the mode is on only for games that
// carry both marker files.
const bool installed = (InstallMultiCd(), true);
} // namespace

} // namespace storyloom
