#include "platform/event_wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace storyloom {

namespace {

// Short enough that the end of the wait is noticed at once, long enough that
// waiting costs nothing.
constexpr int kCheckEveryMs = 10;

} // namespace

bool LetEventsRunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(kCheckEveryMs);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs) loop.quit();
    });
    check.start();
    loop.exec();
    return done();
}

void LetEventsRunFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace storyloom
