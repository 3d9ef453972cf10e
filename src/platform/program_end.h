#pragma once

#include <functional>

namespace storyloom {

// How the program ends. Normally the event loop returns and main runs the
// end actions; some start-up answers end the program at once instead,
// without any window's unload handlers (there is nothing to restore yet).

// Something to do whenever the program ends, however it ends (the exit dump
// of the autoplay mode). An action may raise the exit code.
using ProgramEndAction = std::function<void(int& exitCode)>;
void AtProgramEnd(ProgramEndAction action);
// Runs the end actions once, in the order they were added, and gives the
// exit code they leave.
int RunProgramEndActions(int exitCode);

// Ends the program at once, after the end actions.
[[noreturn]] void EndProgramNow(int exitCode = 0);

// Replaces what EndProgramNow does (tests make it throw, so that the code
// after the call is never reached and the process lives on). An empty
// function restores the real end. The replacement must not return.
void SetEndProgramHandler(std::function<void(int exitCode)> handler);

} // namespace storyloom
