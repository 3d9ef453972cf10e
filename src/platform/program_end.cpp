#include "platform/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace storyloom {

namespace {

std::vector<ProgramEndAction>& Actions() {
    static std::vector<ProgramEndAction> actions;
    return actions;
}

std::function<void(int)>& Handler() {
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

void AtProgramEnd(ProgramEndAction action) { Actions().push_back(std::move(action)); }

int RunProgramEndActions(int exitCode) {
    std::vector<ProgramEndAction> actions;
    actions.swap(Actions());
    for (auto& action : actions) action(exitCode);
    return exitCode;
}

void EndProgramNow(int exitCode) {
    if (Handler()) Handler()(exitCode);
    exitCode = RunProgramEndActions(exitCode);
    std::fflush(nullptr);
    // No static destructors: windows and players still exist and must not be
    // torn down piecemeal behind the toolkit's back.
    std::_Exit(exitCode);
}

void SetEndProgramHandler(std::function<void(int exitCode)> handler) { Handler() = std::move(handler); }

} // namespace storyloom
