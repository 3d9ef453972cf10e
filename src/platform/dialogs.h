#pragma once

#include <QString>
#include <optional>

namespace storyloom {

enum class MsgIcon { None, Critical, Warning, Information, Question };

// Button sets and answers keep the numbers scripts know them by (vbYesNo = 4, vbYes = 6, ...).
enum class MsgButtons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 0; // 0 = first button of the set, 1 = second, ...
    QString title;
    QString text;
};

struct InputRequest {
    QString title;
    QString prompt;
    QString defaultText;
};

// The one door through which every message box and input box of the player
// passes, so that tests and the autoplay mode can see and answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgAnswer ShowMessage(const MessageRequest& request) = 0;
    // The text typed, or nothing when the box was cancelled.
    virtual std::optional<QString> ShowInput(const InputRequest& request) = 0;

    // The dialogs in use: the Qt ones unless another was installed.
    static Dialogs& Current();
    // Installs another implementation (not owned); nullptr restores the Qt one.
    static void Install(Dialogs* dialogs);
};

// Convenience for the common case.
MsgAnswer ShowMessage(MsgIcon icon, MsgButtons buttons, const QString& title, const QString& text,
                      int defaultButton = 0);

} // namespace storyloom
