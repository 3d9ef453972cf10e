/*
 * Shows message and input boxes with Qt, and routes the free ShowMessage through whichever Dialogs
 * is current. A message request's button set becomes a list of Qt standard buttons, each paired
 * with an answer. The clicked Qt button maps back to its answer, and a result matching none falls
 * to EscapeAnswer. Install replaces the Qt boxes process-wide until it is called again with null.
 */
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace storyloom {

namespace {

// Set by Install; while it is null, Current() gives the built-in Qt boxes.
Dialogs* installed = nullptr;

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct BoxButton {
    QMessageBox::StandardButton qt;
    MsgAnswer answer;
};

std::vector<BoxButton> ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return {{QMessageBox::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel: return {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgAnswer::Abort}, {QMessageBox::Retry, MsgAnswer::Retry},
                {QMessageBox::Ignore, MsgAnswer::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No},
                {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo: return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
    case MsgButtons::RetryCancel: return {{QMessageBox::Retry, MsgAnswer::Retry}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    }
    // Reached only for a value outside the enum; such a set shows a single OK.
    return {{QMessageBox::Ok, MsgAnswer::Ok}};
}

// The answer a box gives when it is closed without a choice: Cancel where the
// set has it, else the only button (OK), else the default one.
MsgAnswer EscapeAnswer(const std::vector<BoxButton>& buttons, int defaultButton) {
    for (const auto& s : buttons)
        if (s.answer == MsgAnswer::Cancel) return MsgAnswer::Cancel;
    if (buttons.size() == 1) return buttons.front().answer;
    // Reached only for sets without Cancel and with several buttons; the index is clamped into
    // range, e.g. 5 with Yes/No gives No.
    return buttons[std::clamp<size_t>(defaultButton, 0, buttons.size() - 1)].answer;
}

} // namespace

MsgAnswer QtDialogs::ShowMessage(const MessageRequest& request) {
    // Parented to the active window so the box sits over the window in use; NoButton leaves the
    // buttons to be added below, in the set's order.
    QMessageBox box(ToQtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto buttons = ButtonsOf(request.buttons);
    for (const auto& s : buttons) box.addButton(s.qt);
    // The default index counts buttons in the listed order and is clamped the same way, e.g. 1 in
    // YesNoCancel makes No the default.
    const size_t def = std::clamp<size_t>(request.defaultButton, 0, buttons.size() - 1);
    box.setDefaultButton(buttons[def].qt);
    // exec() returns the standard-button value of the clicked button, which is compared below with
    // each pair's Qt button.
    const int result = box.exec();
    for (const auto& s : buttons)
        if (s.qt == result) return s.answer;
    // A result that matches no button of the set takes the answer of a box closed without a
    // choice.
    return EscapeAnswer(buttons, request.defaultButton);
}

std::optional<QString> QtDialogs::ShowInput(const InputRequest& request) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                               QLineEdit::Normal, request.defaultText, &ok);
    // A cancelled box gives no value, whereas an accepted empty text gives an empty string.
    if (!ok) return std::nullopt;
    return text;
}

Dialogs& Dialogs::Current() {
    // The Qt boxes are made on first use and are used whenever nothing is installed.
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void Dialogs::Install(Dialogs* dialogs) { installed = dialogs; }

MsgAnswer ShowMessage(MsgIcon icon, MsgButtons buttons, const QString& title, const QString& text,
                      int defaultButton) {
    return Dialogs::Current().ShowMessage({icon, buttons, defaultButton, title, text});
}

} // namespace storyloom
