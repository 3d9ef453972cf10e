/*
 * Runs a local event loop until a single-shot timer quits it after the given milliseconds.
 */
#include "support/event_wait.h"

#include <QEventLoop>
#include <QTimer>

namespace storyloom::test {

void RunEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace storyloom::test
