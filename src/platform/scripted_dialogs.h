#pragma once

#include "platform/dialogs.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace storyloom {

// Dialogs that nobody sees: every box is recorded and answered from a queue of
// answers, and a box with nothing queued takes its default button, so that an
// unattended run never blocks. Used by the autoplay mode and by the tests.
// Installs itself for its lifetime.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        MessageRequest request;
        bool isInput = false;
        QString answer; // "ok", "yes", ... or the text typed
        bool cancelled = false; // an input box that was cancelled
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queues the answer to the next box: "ok", "cancel", "yes", "no", "abort",
    // "retry", "ignore", or for an input box the text typed ("cancel" cancels).
    void Answer(const QString& answer);

    MsgAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<QString> ShowInput(const InputRequest& request) override;

    const std::vector<Shown>& shown() const { return shown_; }
    // The texts of the boxes shown, in order.
    QStringList Texts() const;
    void Clear() { shown_.clear(); }

private:
    std::deque<QString> answers_;
    std::vector<Shown> shown_;
};

} // namespace storyloom
