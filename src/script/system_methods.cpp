/*
 * These Action methods reach outside the game: starting a program and waiting for it, changing the
 * default pointer, listing folders, and loading pictures for the script engine's LoadPicture.
 * Relative paths are resolved against the game folder. Each Action method finds its game window
 * through the Action object, and failures are either reported through Reported or raised as script
 * errors. The folder listing keeps its position in a DirSearch object attached to the window, so
 * one listing can continue across script calls.
 */
#include "script/system_methods.h"

#include "core/game.h"
#include "platform/awaiting_player.h"
#include "platform/file_lookup.h"
#include "platform/runtime_error.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/picture_loader.h"
#include "platform/ui/timer_control.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"
#include "project/locate_project_file.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "script/control_object.h"
#include "script/method_report.h"
#include "script/script_host.h"
#include "script/vbscript_action_module.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <vector>

namespace storyloom {

namespace {

constexpr qint16 kAttributeHidden = 2;
constexpr qint16 kAttributeDirectory = 16;

// A path that names neither a drive nor the root is taken from the game's
// folder, where the games expect to be started.
QString FromGameFolder(const QString& path) {
    // For example, "\\data", "/data" and "C:\\x" are used as given, while "saves\\a.txt" has
    // GamePath put in front of it.
    const bool absolute = path.startsWith(u'\\') || path.startsWith(u'/') || (path.size() >= 2 && path[1] == u':');
    return absolute ? path : ProjectPaths().GamePath + path;
}

// Starts the program and sleeps in an event loop until it ends.
void StartAndWait(const QString& nativePath) {
    // A missing program raises FileNotFound before any process is made.
    if (!QFileInfo(nativePath).isFile()) throw RuntimeError(RuntimeError::FileNotFound);
    QProcess process;
    process.setProgram(nativePath);
    process.setWorkingDirectory(NativePath(ProjectPaths().GamePath));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    // The signal is connected before the start so that a very short run cannot finish unnoticed.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted()) throw RuntimeError(RuntimeError::InvalidProcedureCall);
    // A program that has already ended returns here. Its finished signal has already been sent, so
    // the loop would never quit.
    if (process.state() == QProcess::NotRunning) return;
    // Only the player, in the program started, ends this wait.
    const AwaitingPlayer awaiting;
    loop.exec();
}

// Where a listing started by a pattern stands; one per game window.
class DirSearch : public QObject {
public:
    static DirSearch& Of(Game& game) {
        // The window's existing search is found by object name, and one is made on the first call.
        if (auto* search = game.findChild<DirSearch*>(kName, Qt::FindDirectChildrenOnly)) return *search;
        auto* search = new DirSearch(&game);
        search->setObjectName(kName);
        return *search;
    }
    bool started = false;
    QStringList pending;

private:
    explicit DirSearch(QObject* parent) : QObject(parent) {}
    static inline const QString kName = QStringLiteral("DirSearch");
};

// A pointer as a control shows it.
struct Pointer {
    int kind;
    Picture icon;
    bool operator==(const Pointer& other) const { return kind == other.kind && icon == other.icon; }
};
Pointer PointerOf(const VisualControl& control) { return {control.MousePointer(), control.MouseIcon()}; }

// The elements of an array that show their template's pointer (the game's
// default); elements whose record gave them a pointer of their own keep it.
template <class T>
std::vector<int> ElementsShowingDefault(const ControlArray<T>& array) {
    std::vector<int> indices;
    // Element 0's pointer is taken as the default that the other elements are compared against.
    const Pointer template0 = PointerOf(array.Item(0));
    for (int index : array.Indices())
        if (index != 0 && PointerOf(array.Item(index)) == template0) indices.push_back(index);
    return indices;
}

} // namespace

void OpenExeFileAndWait(Game& game, const QString& sFileTitle) {
    // An empty title returns before the window or Timer1 is touched.
    if (sFileTitle.isEmpty()) return;
    // The previous state is saved so that Timer1 is restored to what it was, not simply turned on.
    const bool timerWasEnabled = game.Timer1->Enabled();
    game.setEnabled(false);
    game.Timer1->SetEnabled(false);
    const auto restore = qScopeGuard([&] {
        game.setEnabled(true);
        game.Timer1->SetEnabled(timerWasEnabled);
    });
    const QString absolute = VBScriptActionModule::AbsoluteGameFile(sFileTitle);
    // The program may run as long as the player likes: the script that
    // waits for it does not run out of time meanwhile.
    QElapsedTimer waiting;
    waiting.start();
    // Declared after restore, so it runs first when the function leaves. It excludes the whole
    // wait, including a failed start.
    const auto notCounted =
        qScopeGuard([&] { ScriptHost::Of(game).ScriptControl().ExcludeFromTimeout(waiting.elapsed()); });
    Reported([&] { return QStringLiteral(" Error opening the file titled '") + absolute + QStringLiteral("'.\r\n\r\n"); },
             [&] { StartAndWait(NativePath(absolute)); });
}

void ChangeDefaultCursor(Game& game, const QString& sFilename) {
    Reported([] { return QStringLiteral(" Unable to change the default cursor. "); },
             [&] {
                 // A file name that is neither empty nor "default" (in any case) and cannot be
                 // found returns without changing anything.
                 if (!sFilename.isEmpty() && sFilename.toLower() != QStringLiteral("default") &&
                     !FileExists(LocateProjectFile(ProjectPaths().IconsPath + sFilename)))
                     return;
                 // Both lists are made while the old default is still in place, because it is the
                 // reference they are compared with.
                 const std::vector<int> areas = ElementsShowingDefault(*game.Area);
                 const std::vector<int> boxes = ElementsShowingDefault(*game.AniGifBox);
                 ProjectInfo().DefaultCursorFile = sFilename;
                 GameServices& services = game.Services();
                 services.ResetDefaultPointer();
                 for (int index : areas)
                     if (ImageControl* area = game.Area->Find(index)) services.ApplyDefaultPointer(*area);
                 for (int index : boxes)
                     if (FrameControl* box = game.AniGifBox->Find(index)) services.ApplyDefaultPointer(*box);
             });
}

QString DDir(Game& game, const QString& sPathName, qint16 iAttributes) {
    DirSearch& search = DirSearch::Of(game);
    if (!sPathName.isEmpty()) {
        // The two attribute bits are tested separately, so 18 adds both hidden entries and
        // folders.
        search.pending = DirMatches(FromGameFolder(sPathName), (iAttributes & kAttributeHidden) != 0,
                                    (iAttributes & kAttributeDirectory) != 0);
        search.started = true;
    } else if (!search.started) {
        throw vbs::ScriptError(vbs::ScriptError::InvalidProcedureCall);
    }
    // Each call takes one match. Once all are used, later empty calls keep returning "" because
    // started stays set.
    return search.pending.isEmpty() ? QString() : search.pending.takeFirst();
}

void AddSystemMethods(vbs::MemberTable& t) {
    using vbs::Args;
    using vbs::Object;
    using vbs::Variant;
    auto game = [](Object& self) -> Game& { return VBScriptActionModule::GameWindowOf(self); };
    t.Method(QStringLiteral("OpenExeFileAndWait"), 1, 1, [game](Object& self, Args args) {
        OpenExeFileAndWait(game(self), vbs::ToString(args[0]));
        return Variant();
    });
    t.Method(QStringLiteral("ChangeDefaultCursor"), 1, 1, [game](Object& self, Args args) {
        ChangeDefaultCursor(game(self), vbs::ToString(args[0]));
        return Variant();
    });
    // Both arguments may be left out to go on with the listing.
    t.Method(QStringLiteral("DDir"), 0, 2, [game](Object& self, Args args) {
        const Variant none;
        // Missing arguments are passed as an empty Variant and converted like any other argument.
        return Variant(DDir(game(self), vbs::ToString(args.Or(0, none)), vbs::ToInteger(args.Or(1, none))));
    });
}

void ConnectScriptPictures(vbs::InteractionHooks& hooks) {
    hooks.loadPicture = [](const QString& path) -> vbs::Ref<vbs::Object> {
        // An empty path gives an empty picture rather than an error.
        if (path.isEmpty()) return vbs::MakeRef<PictureObject>(Picture());
        const QString native = NativePath(FromGameFolder(path));
        // A file that does not exist gives a null reference instead of raising an error.
        if (!QFileInfo(native).isFile()) return {};
        try {
            return vbs::MakeRef<PictureObject>(LoadPictureFile(native));
        } catch (const RuntimeError& error) {
            // Loader failures reach the script as InvalidPicture, whatever the loader's own error
            // was.
            throw vbs::ScriptError(vbs::ScriptError::InvalidPicture);
        }
    };
}

} // namespace storyloom
