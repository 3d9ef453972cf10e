/*
 * Shows every error report through one box. The RuntimeError variant passes on that error's
 * description text, the text variant glues the description onto the detail, and both end in
 * ReportError.
 */
#include "project/error_report.h"

#include "platform/dialogs.h"
#include "platform/runtime_error.h"
#include "project/interface_texts.h"

namespace storyloom {

void ReportError(const QString& detail) {
    ShowMessage(MsgIcon::Critical, MsgButtons::Ok, UiTexts(29),
                UiTexts(30) + QStringLiteral("\r\n\r\n") + UiTexts(31) + detail);
}

void ReportErrorWithDescription(const QString& detail, const RuntimeError& error) {
    ReportErrorWithDescription(detail, error.description());
}

void ReportErrorWithDescription(const QString& detail, const QString& description) {
    ReportError(detail + description);
}

} // namespace storyloom
