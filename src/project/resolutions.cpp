/*
 * Keeps one process-wide ResolutionState behind State(): the mode recorded at start-up, the
 * window's centring callback and the settle time. SaveDisplayMode fills the recorded mode and is
 * installed as a start-up hook while the program's statics are being set up.
 * SwitchDisplayResolution turns a game number into a size from kGameModes, changes the mode
 * through SetDisplayMode, waits and then centres the window. RestoreDisplayMode later goes back to
 * the recorded size with its refresh rate. Failures inside RunGuarded are ignored.
 */
#include "project/resolutions.h"

#include "platform/display_device.h"
#include "platform/event_wait.h"
#include "platform/ui/twips.h"
#include "project/procedure_guard.h"
#include "project/error_report.h"
#include "project/initialize_project.h"
#include "project/project_information.h"

#include <QCoreApplication>
#include <array>
#include <optional>

namespace storyloom {

namespace {

// The default wait after a switch; SetDisplaySettleTime changes it and ResetResolutions brings
// this value back.
constexpr int kSettleMilliseconds = 1000;

struct RecordedMode {
    QSize size;
    int refreshRate = 0;
};

// recorded stays empty until a SaveDisplayMode succeeds; until then RestoreDisplayMode does
// nothing and ResolutionAlreadySet is false.
struct ResolutionState {
    std::optional<RecordedMode> recorded;
    std::function<void()> center;
    int settleMilliseconds = kSettleMilliseconds;
};

// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation.
ResolutionState& State() {
    static ResolutionState state;
    return state;
}

// The games' resolutions, by DisplayResolution (0, 1, 2).
constexpr std::array<QSize, 3> kGameModes{QSize(640, 480), QSize(800, 600), QSize(1024, 768)};

void LetPendingEventsRun() { QCoreApplication::processEvents(); }

void WaitForTheDisplayToSettle() {
    LetPendingEventsRun();
    LetEventsRunFor(State().settleMilliseconds);
}

} // namespace

// For example 1 gives 800 x 600, while -1 or 3 give nothing.
std::optional<QSize> GameModeSize(int displayResolution) {
    if (displayResolution < 0 || displayResolution >= static_cast<int>(kGameModes.size())) return std::nullopt;
    return kGameModes[displayResolution];
}

void SaveDisplayMode() {
    RunGuarded(
        [] {
            const DisplayDevice& display = DisplayDevice::Current();
            // When DisplayDevice throws, this assignment is not reached and any earlier recording
            // stays.
            State().recorded = RecordedMode{display.ScreenSize(), display.StoredRefreshRate()};
        },
        [](const RuntimeError&) {});
}

int GetScreenWidth() { return DisplayDevice::Current().ScreenSize().width(); }
int GetScreenHeight() { return DisplayDevice::Current().ScreenSize().height(); }
qint32 ScreenWidthTwips() { return GetScreenWidth() * kTwipsPerPixel; }
qint32 ScreenHeightTwips() { return GetScreenHeight() * kTwipsPerPixel; }

void SetDisplayMode(int width, int height, bool withRefreshRate) {
    RunGuarded(
        [&] {
            std::optional<int> refreshRate;
            // Only when asked for and when a mode was recorded; otherwise ChangeMode gets no
            // refresh rate.
            if (withRefreshRate && State().recorded) refreshRate = State().recorded->refreshRate;
            LetPendingEventsRun();
            const DisplayDevice::ChangeResult result =
                DisplayDevice::Current().ChangeMode(QSize(width, height), refreshRate);
            LetPendingEventsRun();
            // RestartNeeded counts as success; any other result is reported, nothing is thrown and
            // the current mode stays.
            if (result != DisplayDevice::Changed && result != DisplayDevice::RestartNeeded)
                ReportError(QStringLiteral(" Unable to change display resolution. Mode not supported."));
        },
        [](const RuntimeError&) {});
}

void SwitchDisplayResolution(int number) {
    // Numbers below 1 never reach GameModeSize: 2 gives GameModeSize(1), which is 800 x 600, and 4
    // gives nothing and returns.
    const std::optional<QSize> size = number >= 1 ? GameModeSize(number - 1) : std::nullopt;
    if (!size) return;
    const QSize mode = *size;
    RunProcedure({QStringLiteral(" Error changing display resolution. "), true}, [&] {
        // A current mode of 800 x 480 already counts as set for 800 x 600.
        if (GetScreenWidth() == mode.width()) return;
        SetDisplayMode(mode.width(), mode.height(), false);
        WaitForTheDisplayToSettle();
        // Centring happens only after a real change, and is skipped when no callback is set.
        if (State().center) State().center();
    });
}

bool ResolutionAlreadySet() {
    const std::optional<QSize> mode = GameModeSize(ProjectInfo().DisplayResolution);
    // This compares the size recorded at start-up, not the current screen size.
    return State().recorded && mode && State().recorded->size == *mode;
}

void RestoreDisplayMode() {
    // Nothing recorded, nothing to go back to (rather than a mode of 0 x 0).
    if (!State().recorded) return;
    const QSize recorded = State().recorded->size;
    if (DisplayDevice::Current().ScreenSize() == recorded) return;
    SetDisplayMode(recorded.width(), recorded.height(), true);
}

void InstallDisplayModes() { StartupHooks().SaveDisplayMode = SaveDisplayMode; }

void SetCenterWindowAndPictureBox(std::function<void()> center) { State().center = std::move(center); }

void SetDisplaySettleTime(int milliseconds) { State().settleMilliseconds = milliseconds; }

// Replacing the whole state also clears the centring callback and sets the wait back to 1000 ms.
void ResetResolutions() { State() = ResolutionState{}; }

namespace {
// Every run records the display mode at start-up.
const bool installed = (InstallDisplayModes(), true);
} // namespace

} // namespace storyloom
