/*
 * Translates MsgBox's buttons argument into a MessageRequest and installs script hooks that send
 * MsgBox and InputBox to whatever Dialogs::Current() returns when each box is shown. Other hooks
 * in the table are not touched.
 */
#include "platform/script_dialogs_bridge.h"

namespace storyloom {

namespace {

// The button set sits in the low three bits, the icon in bits 4 to 6 (16 to 64), and the default
// button in bits 8 and 9.
constexpr int32_t kButtonSetMask = 0x7;
constexpr int32_t kIconMask = 0x70;
constexpr int32_t kDefaultButtonMask = 0x300;

MsgIcon IconFor(int32_t buttons) {
    switch (buttons & kIconMask) {
    case 16: return MsgIcon::Critical;
    case 32: return MsgIcon::Question;
    case 48: return MsgIcon::Warning;
    case 64: return MsgIcon::Information;
    default: return MsgIcon::None;
    }
}

// Sets beyond Retry/Cancel do not exist in the language: an OK box.
MsgButtons ButtonsFor(int32_t buttons) {
    const int32_t set = buttons & kButtonSetMask;
    // Set values up to RetryCancel are cast straight to MsgButtons. Higher values fall back to Ok.
    return set <= static_cast<int32_t>(MsgButtons::RetryCancel) ? static_cast<MsgButtons>(set) : MsgButtons::Ok;
}

} // namespace

MessageRequest MessageRequestFor(const vbs::MessageBoxRequest& request) {
    MessageRequest box;
    box.icon = IconFor(request.buttons);
    box.buttons = ButtonsFor(request.buttons);
    // Bits 8 and 9 give a default-button index from 0 to 3: 0x100 gives 1 and 0x300 gives 3.
    box.defaultButton = (request.buttons & kDefaultButtonMask) >> 8;
    box.title = request.title;
    box.text = request.prompt;
    return box;
}

void ConnectScriptDialogs(vbs::InteractionHooks& hooks) {
    hooks.messageBox = [](const vbs::MessageBoxRequest& request) {
        // The script receives the answer's enum value as an int.
        return static_cast<int>(Dialogs::Current().ShowMessage(MessageRequestFor(request)));
    };
    hooks.inputBox = [](const vbs::InputBoxRequest& request) {
        return Dialogs::Current().ShowInput({request.title, request.prompt, request.defaultText});
    };
}

} // namespace storyloom
