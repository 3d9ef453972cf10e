#pragma once

#include "platform/vbscript/object.h"

#include <QString>
#include <functional>
#include <optional>

namespace storyloom::vbs {

// What MsgBox asks the host to show. `buttons` is the script's argument as
// given: the button set (vbOKOnly ... vbRetryCancel) plus the icon
// (vbCritical ...) plus the default button (vbDefaultButton1 ...) plus
// options.
struct MessageBoxRequest {
    QString prompt;
    int32_t buttons = 0;
    QString title;
};

struct InputBoxRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

// How the engine reaches the user and the host's pictures: the host
// installs these in the engine's state (Context::State<InteractionHooks>).
// Without them MsgBox and InputBox fail with Permission denied (70), as
// when a host allows no user interface, and LoadPicture finds no file.
struct InteractionHooks {
    // Shows a message box and returns the answer (vbOK = 1 ... vbNo = 7).
    std::function<int(const MessageBoxRequest&)> messageBox;
    // Shows an input box; the text typed, or nothing when cancelled.
    std::function<std::optional<QString>(const InputBoxRequest&)> inputBox;
    // The picture at a path as the script wrote it ("" for an empty
    // picture); null when there is no such file. May throw ScriptError
    // (481 Invalid picture).
    std::function<Ref<Object>(const QString& path)> loadPicture;
};

} // namespace storyloom::vbs
