/*
 * Runs procedure bodies and steps inside RunGuarded, turning a caught failure either into the
 * error report a ProcedureReport asks for or into nothing at all.
 */
#include "project/procedure_guard.h"

#include "core/game_flags.h"
#include "project/error_report.h"

namespace storyloom {

bool RunProcedure(const ProcedureReport& report, const std::function<void()>& body) {
    return RunGuarded(body, [&](const RuntimeError& error) {
        // The flag is read when the failure happens, not when the body starts.
        if (report.silentWhileGameStopped && GameFlags().GameStopped) return;
        if (report.withDescription)
            ReportErrorWithDescription(report.detail, error);
        else
            ReportError(report.detail);
    });
}

bool RunStepsIgnoringErrors(std::initializer_list<std::function<void()>> steps) {
    bool allFinished = true;
    // The step runs before the && so that an earlier failure never skips the later steps.
    for (const auto& step : steps) allFinished = RunGuarded(step, [](const RuntimeError&) {}) && allFinished;
    return allFinished;
}

} // namespace storyloom
