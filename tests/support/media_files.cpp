/*
 * Builds small test media files in memory with the platform encoders and writes them to disk, and
 * polls a condition while Qt events keep running. Every writer first turns its arguments into
 * bytes, then hands them to one helper that throws std::runtime_error when the file cannot be
 * opened or is written short. WaitUntil is independent of the writers and only needs a running Qt
 * application.
 */
#include "support/media_files.h"

#include "platform/media_encoding.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <stdexcept>

namespace storyloom::test {

namespace {

// A write that returns fewer bytes than given counts as a failure just like a failed open, so a
// test never goes on with a half-written file.
void Save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

// One tone of 440 hertz lasting the whole requested length, with 0.25 as its third value, the same
// value description.cpp gives each tone.
void WriteWav(const QString& path, int milliseconds) { Save(path, EncodeWav({{440, milliseconds, 0.25}})); }

void WriteMidi(const QString& path, int milliseconds) { Save(path, EncodeMidi({{60, milliseconds}})); }

void WriteAnimatedGif(const QString& path, int width, int height, const std::vector<QColor>& frames,
                      int delayMs) {
    std::vector<QImage> images;
    for (const QColor& colour : frames) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        images.push_back(image);
    }
    Save(path, EncodeAnimatedGif(images, delayMs));
}

QString MediaTestFile(const QString& name) {
    return QStringLiteral(STORYLOOM_TESTS_DIR "/data/media/") + name;
}

// The condition is checked before the clock is, so with timeoutMs 0 it still runs once and the
// result is that single answer.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() >= timeoutMs) return false;
        // A fresh event loop that quits itself after 10 ms lets queued events and timers run
        // between checks instead of spinning the CPU.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace storyloom::test
