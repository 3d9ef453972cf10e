/*
 * A Dialogs implementation that answers boxes from a queue of scripted strings and records every
 * box it shows. Creating it installs it as the current Dialogs, and destroying it installs null.
 * Each ShowMessage or ShowInput uses at most one queued answer, in the order they were added.
 */
#include "platform/scripted_dialogs.h"

#include <array>

namespace storyloom {

namespace {

struct AnswerName {
    MsgAnswer answer;
    const char* name;
};
// Lower-case names that scripted answers are matched against.
constexpr std::array<AnswerName, 7> kAnswerNames{{{MsgAnswer::Ok, "ok"},
                                                  {MsgAnswer::Cancel, "cancel"},
                                                  {MsgAnswer::Abort, "abort"},
                                                  {MsgAnswer::Retry, "retry"},
                                                  {MsgAnswer::Ignore, "ignore"},
                                                  {MsgAnswer::Yes, "yes"},
                                                  {MsgAnswer::No, "no"}}};

std::vector<MsgAnswer> AnswersOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return {MsgAnswer::Ok};
    case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    // Reached only for a value outside the listed sets; such a box gets just OK.
    return {MsgAnswer::Ok};
}

QString NameOf(MsgAnswer answer) {
    for (const auto& a : kAnswerNames)
        if (a.answer == answer) return QString::fromLatin1(a.name);
    // An answer missing from the table gets an empty name.
    return {};
}

} // namespace

ScriptedDialogs::ScriptedDialogs() { Dialogs::Install(this); }
ScriptedDialogs::~ScriptedDialogs() { Dialogs::Install(nullptr); }

// Answers are consumed first in, first out, one per box shown.
void ScriptedDialogs::Answer(const QString& answer) { answers_.push_back(answer); }

MsgAnswer ScriptedDialogs::ShowMessage(const MessageRequest& request) {
    const auto allowed = AnswersOf(request.buttons);
    // The default index is clamped into the allowed answers: a negative index gives the first, and
    // YesNo with default 3 gives No.
    MsgAnswer answer = allowed[std::min<size_t>(std::max(request.defaultButton, 0), allowed.size() - 1)];
    if (!answers_.empty()) {
        const QString wanted = answers_.front().toLower();
        answers_.pop_front();
        // The match ignores case. A name the box does not offer keeps the default answer, but the
        // queued string is still used up.
        for (MsgAnswer a : allowed)
            if (NameOf(a) == wanted) answer = a;
    }
    shown_.push_back({request, false, NameOf(answer), false});
    return answer;
}

std::optional<QString> ScriptedDialogs::ShowInput(const InputRequest& request) {
    MessageRequest asMessage{MsgIcon::None, MsgButtons::OkCancel, 0, request.title, request.prompt};
    // With no queued answer, the default text is typed and accepted as if OK were pressed.
    QString typed = request.defaultText; // OK is the default button of an input box
    if (!answers_.empty()) {
        typed = answers_.front();
        answers_.pop_front();
    }
    // "cancel" in any case cancels the box, whether it came from the queue or from the default
    // text. The record then holds no typed text.
    if (typed.toLower() == "cancel") {
        shown_.push_back({asMessage, true, QString(), true});
        return std::nullopt;
    }
    shown_.push_back({asMessage, true, typed, false});
    return typed;
}

// Gives the text of every box shown, in order. Input boxes contribute their prompt.
QStringList ScriptedDialogs::Texts() const {
    QStringList texts;
    for (const auto& s : shown_) texts << s.request.text;
    return texts;
}

} // namespace storyloom
