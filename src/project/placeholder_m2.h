#pragma once
// PLACEHOLDER until the foundation's paths, settings and error report land; removed at rebase.
#include "platform/dialogs.h"
#include <QString>
namespace storyloom {
inline QString& FramesPath() { static QString path; return path; }
inline void ReportErrorWithDescription(const QString& detail, const QString& description) {
    ShowMessage(MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"), detail + description);
}
struct PlaceholderSettings { QString key, value; };
inline PlaceholderSettings& LastSetting() { static PlaceholderSettings s; return s; }
inline void SaveSetting(const QString& key, const QString& value) { LastSetting() = {key, value}; }
} // namespace storyloom
