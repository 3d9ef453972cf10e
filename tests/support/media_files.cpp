#include "support/media_files.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace storyloom::test {

namespace {

void AppendLe(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

void AppendBe(QByteArray& out, quint32 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.append(char((value >> (8 * i)) & 0xFF));
}

void Save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// MIDI's variable-length quantity: seven bits per byte, high bit = more follows.
void AppendVarLen(QByteArray& out, quint32 value) {
    QByteArray reversed;
    reversed.append(char(value & 0x7F));
    while (value >>= 7) reversed.append(char((value & 0x7F) | 0x80));
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) out.append(*it);
}

// Image data with a 7-bit minimum code size: every code is then exactly one
// byte wide, and a clear code every 100 pixels keeps the decoder's table from
// growing to 9-bit codes. Not compressed, but valid and simple.
QByteArray GifImageData(int pixelCount, int colourIndex) {
    constexpr int kClear = 128, kEnd = 129;
    QByteArray codes;
    for (int i = 0; i < pixelCount; ++i) {
        if (i % 100 == 0) codes.append(char(kClear));
        codes.append(char(colourIndex));
    }
    codes.append(char(kEnd));
    QByteArray out;
    out.append(char(7));
    for (int pos = 0; pos < codes.size(); pos += 255) {
        const QByteArray block = codes.mid(pos, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    return out;
}

} // namespace

void WriteWav(const QString& path, int milliseconds) {
    constexpr int kRate = 8000;
    const int samples = kRate * milliseconds / 1000;
    QByteArray data;
    for (int i = 0; i < samples; ++i)
        AppendLe(data, quint16(qint16(8000 * std::sin(2 * std::numbers::pi * 440 * i / kRate))), 2);
    QByteArray out("RIFF");
    AppendLe(out, 36 + data.size(), 4);
    out.append("WAVEfmt ");
    AppendLe(out, 16, 4);
    AppendLe(out, 1, 2);         // PCM
    AppendLe(out, 1, 2);         // mono
    AppendLe(out, kRate, 4);
    AppendLe(out, kRate * 2, 4); // bytes per second
    AppendLe(out, 2, 2);         // block align
    AppendLe(out, 16, 2);        // bits per sample
    out.append("data");
    AppendLe(out, data.size(), 4);
    out.append(data);
    Save(path, out);
}

void WriteMidi(const QString& path, int milliseconds) {
    constexpr int kTicksPerQuarter = 96; // at the default tempo a quarter lasts 500 ms
    QByteArray track;
    AppendVarLen(track, 0);
    track.append("\xC0\x00", 2);          // piano
    AppendVarLen(track, 0);
    track.append("\x90\x3C\x64", 3);      // note on, middle C
    AppendVarLen(track, quint32(milliseconds * kTicksPerQuarter / 500));
    track.append("\x80\x3C\x00", 3);      // note off
    AppendVarLen(track, 0);
    track.append("\xFF\x2F\x00", 3);      // end of track
    QByteArray out("MThd");
    AppendBe(out, 6, 4);
    AppendBe(out, 0, 2);                  // format 0
    AppendBe(out, 1, 2);                  // one track
    AppendBe(out, kTicksPerQuarter, 2);
    out.append("MTrk");
    AppendBe(out, track.size(), 4);
    out.append(track);
    Save(path, out);
}

void WriteAnimatedGif(const QString& path, int width, int height, const std::vector<QColor>& frames,
                      int delayMs) {
    QByteArray out("GIF89a");
    AppendLe(out, width, 2);
    AppendLe(out, height, 2);
    out.append(char(0xF6)); // global colour table of 128 entries
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < 128; ++i) {
        const QColor c = i < int(frames.size()) ? frames[i] : QColor(Qt::black);
        out.append(char(c.red())).append(char(c.green())).append(char(c.blue()));
    }
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // repeat forever
    for (int f = 0; f < int(frames.size()); ++f) {
        out.append("\x21\xF9\x04\x00", 4); // graphic control: no disposal, no transparency
        AppendLe(out, delayMs / 10, 2);
        out.append(char(0)).append(char(0));
        out.append(char(0x2C));
        AppendLe(out, 0, 2);
        AppendLe(out, 0, 2);
        AppendLe(out, width, 2);
        AppendLe(out, height, 2);
        out.append(char(0));
        out.append(GifImageData(width * height, f));
    }
    out.append(char(0x3B));
    Save(path, out);
}

QString MediaTestFile(const QString& name) {
    return QStringLiteral(STORYLOOM_TESTS_DIR "/data/media/") + name;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() >= timeoutMs) return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace storyloom::test
