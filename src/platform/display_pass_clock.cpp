#include "platform/display_pass_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace storyloom {

namespace {

constexpr double kUsualRefreshHz = 60.0;

double RefreshHz() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen ? screen->refreshRate() : 0.0;
    return hz >= 24.0 && hz <= 480.0 ? hz : kUsualRefreshHz;
}

} // namespace

DisplayPassClock::DisplayPassClock() : refreshNs_(qint64(1e9 / RefreshHz())) { clock_.start(); }

double DisplayPassClock::Now() { return clock_.nsecsElapsed() / 1e9; }

void DisplayPassClock::WaitForNextPass() {
    const qint64 now = clock_.nsecsElapsed();
    const qint64 due = nextDueNs_ + refreshNs_;
    if (due <= now) {
        // The pass took longer than one refresh: let events run and go on at
        // once, keeping the beat from here.
        nextDueNs_ = now;
        QCoreApplication::processEvents();
        return;
    }
    nextDueNs_ = due;
    QEventLoop loop;
    QTimer::singleShot(int((due - now + 999'999) / 1'000'000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace storyloom
