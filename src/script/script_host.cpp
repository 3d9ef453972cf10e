/*
 * Runs game scripts for the window. Each run resets the engine and confines its file access to the
 * project folder. It then adds the project procedures with the statement wrapped in
 * StartupProcedure, registers the host objects and calls that procedure. ApplyScriptOutcome
 * afterwards acts on the Action module that all runs share: it ends the game, opens a frame, or
 * restarts the timed events. The host is a named child of the window, found or created by Of. The
 * references mode, procedures and timeout are loaded again at the game's reset.
 */
#include "script/script_host.h"

#include "core/click_handling.h"
#include "core/game.h"
#include "core/game_flags.h"
#include "platform/dialogs.h"
#include "platform/script_dialogs_bridge.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/vbscript/confined_paths.h"
#include "platform/vbscript/interaction_hooks.h"
#include "project/ini_functions.h"
#include "project/interface_texts.h"
#include "project/procedures_file.h"
#include "project/project_paths.h"
#include "script/control_object.h"
#include "script/host_objects.h"
#include "script/script_timers.h"
#include "script/system_methods.h"
#include "script/vbscript_action_module.h"
#include "script/window_object.h"

#include <limits>

namespace storyloom {

namespace {

// The object name by which Of finds an existing host among the window's direct children.
constexpr char kHostObjectName[] = "ScriptHost";
const QString kLineEnd = QStringLiteral("\r\n");

// Both lambdas check the array pointer, so a null array gives a script object with no elements
// instead of a null dereference.
template <class T>
vbs::Ref<vbs::Object> ArrayObject(const ControlArray<T>* a) {
    return vbs::MakeRef<ControlArrayObject>(
        [a](int index) -> Control* { return a ? a->Find(index) : nullptr; },
        [a] { return a ? a->Indices() : std::vector<int>{}; });
}

} // namespace

ScriptHost::ScriptHost(Game& game)
    : QObject(&game), game_(game), action_(vbs::MakeRef<VBScriptActionModule>(game, *this)) {
    setObjectName(QString::fromLatin1(kHostObjectName));
    // kDefaultTimeoutMs holds until LoadScriptTimeOut finds a usable value.
    engine_.SetTimeout(kDefaultTimeoutMs);
    // Scripts' MsgBox and InputBox are the player's own boxes.
    ConnectScriptDialogs(engine_.context().State<vbs::InteractionHooks>());
    ConnectScriptPictures(engine_.context().State<vbs::InteractionHooks>());
}

ScriptHost::~ScriptHost() = default;

ScriptHost& ScriptHost::Of(Game& game) {
    if (auto* host = game.findChild<ScriptHost*>(QString::fromLatin1(kHostObjectName), Qt::FindDirectChildrenOnly))
        return *host;
    // The new host is parented to the window in its constructor, so the window deletes it.
    return *new ScriptHost(game);
}

bool ScriptHost::ExecuteVBScript(const QString& sText, bool bResetLastClickPosition) {
    // A stopped game returns false: no error was shown.
    if (GameFlags().GameStopped) return false;
    if (bResetLastClickPosition) SaveClickPos(0, 0);

    // Reset empties the engine, so procedures and objects are added again on every run.
    engine_.Reset();
    // Scripts' files stay inside the game's folder.
    vbs::SetFileSystemFolder(engine_.extensions(), ProjectPaths().ProjectPath);
    // The procedures and the wrapper form one block, so that the script may
    // call any procedure and a fault in the procedures stops every script.
    const QString code = ProceduresText + kLineEnd + kLineEnd + QStringLiteral("Sub StartupProcedure") + kLineEnd +
                         sText + kLineEnd + QStringLiteral("End Sub");
    // The steps short-circuit: after the first failure the later steps are skipped, and the
    // message shown is the engine's last error.
    if (!engine_.AddCode(code) || !RegisterHostObjects() || !engine_.Run(QStringLiteral("StartupProcedure"))) {
        ReportScriptError(engine_.LastError().message);
        return true;
    }
    return false;
}

bool ScriptHost::RegisterHostObjects() {
    // Project variables come first, then the fixed objects, with Action last; the first name the
    // engine refuses ends registration and fails the run.
    auto add = [this](const QString& name, const vbs::Ref<vbs::Object>& object) {
        return engine_.AddObject(name, object, true);
    };
    for (const auto& variable : game_.variables.Variables)
        if (!add(variable->Name(), variable)) return false;
    for (const auto& variable : game_.variables.VariablesVariant)
        if (!add(variable->Name(), variable)) return false;
    if (!add(QStringLiteral("Hotspot"), ArrayObject(game_.Area.get()))) return false;
    if (!add(QStringLiteral("Text"), ArrayObject(game_.Text.get()))) return false;
    if (!add(QStringLiteral("ScreenObject"), vbs::MakeRef<ScreenObject>())) return false;
    if (!add(QStringLiteral("AppObject"), vbs::MakeRef<AppObject>())) return false;
    if (!add(QStringLiteral("MessageObject"), vbs::MakeRef<ControlObject>(game_.LabelMessageBox))) return false;
    if (!add(QStringLiteral("FrameMessageObject"), vbs::MakeRef<ControlObject>(game_.FrameMessageBox))) return false;
    // An undecided mode counts as not allowed, so WindowObject appears only after
    // DecideControlsReferencesMode found the variable.
    if (ControlsReferencesMode == kReferencesAllowed &&
        !add(QStringLiteral("WindowObject"), vbs::MakeRef<WindowObject>(game_)))
        return false;
    if (!add(QStringLiteral("TimedEventObject"), ArrayObject(&ScriptTimers::Of(game_).TimedEvent))) return false;
    return add(QStringLiteral("Action"), action_);
}

void ScriptHost::ReportScriptError(const QString& description) {
    // The title and lead-in come from the project's interface texts; the engine's own message ends
    // the box.
    ShowMessage(MsgIcon::Critical, MsgButtons::Ok, UiTexts(29),
                UiTexts(30) + QStringLiteral(" ") + UiTexts(31) + kLineEnd + kLineEnd +
                    QStringLiteral("Error executing script. The Scripting Engine returned the following error "
                                   "message:") +
                    kLineEnd + kLineEnd + description);
}

void ScriptHost::ApplyScriptOutcome() {
    // This runs before any branch, so the areas are updated even when the game then stops.
    game_.ShowOrNotShowAreas();
    VBScriptActionModule& action = *action_;
    // Ending the game takes precedence over any frame request.
    if (action.bStopGame) {
        game_.StartUnloading();
        return;
    }
    // With history [A, B, C], C is removed and B is loaded. With fewer than two entries there is
    // nothing to go back to, so the request is dropped and the timed events restart instead.
    if (action.sFrameToLoad.toLower() == QStringLiteral("last visited frame")) {
        if (game_.FramesHistory.size() < 2) {
            action.sFrameToLoad.clear();
        } else {
            game_.FramesHistory.removeLast();
            action.sFrameToLoad = game_.FramesHistory.last();
        }
    }
    if (!action.sFrameToLoad.isEmpty()) {
        // A nonzero duration first runs transition step one with the chosen transition number,
        // then opens the frame with that transition; zero opens the frame plainly.
        if (action.dTransitionDuration != 0) {
            game_.Services().TransitionStep1(action.iTransitionNumber);
            game_.OpenFrame(action.sFrameToLoad, true, action.iTransitionNumber, action.dTransitionDuration);
        } else {
            game_.OpenFrame(action.sFrameToLoad, false, 0, 0);
        }
    } else {
        game_.Services().StartTimedEvents();
    }
}

// Back to undecided, so the next DecideControlsReferencesMode checks the variables again.
void ScriptHost::ResetScriptSettings() { ControlsReferencesMode = kReferencesUndecided; }

void ScriptHost::LoadProcedures() { ProceduresText = storyloom::LoadProcedures(); }

void ScriptHost::LoadScriptTimeOut() {
    const QString text =
        GetIniString(ProjectPaths().ConfigPath + QStringLiteral("More"), QStringLiteral("General"),
                     QStringLiteral("ScriptTimeOut"))
            .trimmed();
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    // Missing, empty, not a number, 0, or too large to count in milliseconds:
    // the time-out the engine has stays.
    if (!ok || seconds == 0) return;
    // For example, 30 gives 30000 ms, while 2200000 gives 2200000000 ms, which is past the 32-bit
    // limit, so it is ignored.
    const qint64 ms = seconds * 1000;
    if (ms > std::numeric_limits<qint32>::max() || ms < std::numeric_limits<qint32>::min()) return;
    engine_.SetTimeout(static_cast<int>(ms));
}

void ScriptHost::DecideControlsReferencesMode() {
    // The mode is decided once per reset; later frames keep the first answer.
    if (ControlsReferencesMode != kReferencesUndecided) return;
    const QString wanted = QStringLiteral("allowcontrolsreferences");
    auto holds = [&wanted](const auto& variables) {
        for (const auto& variable : variables)
            if (variable->Name().toLower() == wanted) return true;
        return false;
    };
    // Plain variables are searched before variant ones, and the first match settles it.
    const bool found = holds(game_.variables.Variables) || holds(game_.variables.VariablesVariant);
    ControlsReferencesMode = found ? kReferencesAllowed : kReferencesNotAllowed;
}

} // namespace storyloom
