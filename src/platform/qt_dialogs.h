#pragma once

#include "platform/dialogs.h"

namespace storyloom {

// Real message and input boxes, drawn by Qt.
class QtDialogs : public Dialogs {
public:
    MsgAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<QString> ShowInput(const InputRequest& request) override;
};

} // namespace storyloom
