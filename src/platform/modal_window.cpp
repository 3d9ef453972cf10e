/*
 * Shows a dialog modally through the process-wide runner when one is set, otherwise by the
 * dialog's own exec().
 */
#include "platform/modal_window.h"

#include <QDialog>

namespace storyloom {

namespace {

ModalRunner& Runner() {
    static ModalRunner runner;
    return runner;
}

} // namespace

void ShowModal(QDialog& window) {
    if (Runner())
        Runner()(window);
    else
        window.exec();
}

void SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }

} // namespace storyloom
