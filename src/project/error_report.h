#pragma once

#include <QString>

namespace storyloom {

class RuntimeError;

// The standard error report: a critical box with an OK button, titled with
// UiTexts(29), reading UiTexts(30), two line ends, UiTexts(31) and the
// detail. Details begin with a blank ("Error description: Error loading
// project information.").
void ReportError(const QString& detail);

// The same report with the description of the error that occurred appended
// right after the detail (such details end in a blank).
void ReportErrorWithDescription(const QString& detail, const RuntimeError& error);
void ReportErrorWithDescription(const QString& detail, const QString& description);

} // namespace storyloom
