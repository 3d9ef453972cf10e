#pragma once

#include "platform/dialogs.h"
#include "platform/vbscript/interaction_hooks.h"

namespace storyloom {

// Lets scripts' MsgBox and InputBox show their boxes through the player's
// Dialogs (so that the game shows them, and tests and the autoplay mode
// answer them). Leaves the other hooks alone.
void ConnectScriptDialogs(vbs::InteractionHooks& hooks);

// The box MsgBox's buttons argument asks for: the button set in the low
// bits, the icon, the default button.
MessageRequest MessageRequestFor(const vbs::MessageBoxRequest& request);

} // namespace storyloom
