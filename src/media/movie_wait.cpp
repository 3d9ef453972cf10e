#include "media/movie_wait.h"

#include "media/mmedia.h"

#include <QEventLoop>
#include <QTimer>

namespace storyloom {

namespace {
// Often enough that the game goes on at once when a video ends; every look
// is one short command to the interpreter.
constexpr int kLookIntervalMs = 20;

bool MoviePlays(Mmedia& media) {
    const QString status = media.Status().toLower();
    return status != "stopped" && !status.isEmpty();
}
} // namespace

void WaitWhileMoviePlays(Mmedia& media, const std::function<bool()>& stopRequested,
                         const std::function<void()>& eachPass) {
    while (MoviePlays(media) && !stopRequested()) {
        QEventLoop loop;
        QTimer::singleShot(kLookIntervalMs, &loop, &QEventLoop::quit);
        loop.exec();
        if (eachPass) eachPass();
    }
}

} // namespace storyloom
