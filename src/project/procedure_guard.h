#pragma once

#include "platform/runtime_error.h"

#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>

namespace storyloom {

// Procedure boundaries. A procedure's body throws RuntimeError (readers,
// platform calls) and never catches it itself; the helper it runs in ends it
// there, so that no failure reaches the caller and the game goes on.

// Runs `body`; a failure ends it and is handed to `onError`. True when the
// body finished. Faults of other kinds (std::exception) count as failures
// too: a game must not end because one procedure broke.
template <typename Body, typename OnError>
bool RunGuarded(Body&& body, OnError&& onError) {
    try {
        body();
        return true;
    } catch (const RuntimeError& error) {
        onError(error);
    } catch (const std::exception& error) {
        onError(RuntimeError(RuntimeError::InternalError, QString::fromLocal8Bit(error.what())));
    }
    return false;
}

// How a procedure reports its failure: the standard error report with its
// own detail text, optionally followed by the error's description, and
// optionally not at all while the game is stopped.
struct ProcedureReport {
    QString detail;
    bool withDescription = false;
    bool silentWhileGameStopped = false;
};

// The usual boundary: runs `body` and shows the standard error report when
// it fails. True when the body finished.
bool RunProcedure(const ProcedureReport& report, const std::function<void()>& body);

// Runs the steps one by one, each in its own catch: a failing step is
// skipped silently and the next one runs. True when every step finished.
bool RunStepsIgnoringErrors(std::initializer_list<std::function<void()>> steps);

} // namespace storyloom
