#pragma once

#include "platform/runtime_error.h"
#include "platform/vbscript/script_error.h"
#include "project/error_report.h"

#include <QString>
#include <functional>

namespace storyloom {

// Action methods that handle their own failures show the standard report
// with a text of their own and return normally, so that the script goes on.
// The time-out is not a failure of the method and still ends the script.
// Some texts say it all without the error's description. True when the body
// finished.
template <class Body>
bool Reported(const std::function<QString()>& ownText, Body body, bool withDescription = true) {
    try {
        body();
        return true;
    } catch (const RuntimeError& error) {
        ReportError(ownText() + (withDescription ? error.description() : QString()));
    } catch (const vbs::ScriptError& error) {
        if (error.number() == vbs::ScriptError::ScriptTimedOut) throw;
        ReportError(ownText() + (withDescription ? error.description() : QString()));
    }
    return false;
}

} // namespace storyloom
