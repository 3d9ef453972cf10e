/*
 * Builds small media files in memory with no codec beyond Qt's image writer: WAV from tones,
 * one-track MIDI from notes, and animated GIF and MJPEG AVI from frames. Each encoder writes its
 * headers field by field through the little- or big-endian appenders. Both picture encoders take
 * the first frame's size and scale every other frame to it.
 */
#include "platform/media_encoding.h"

#include <QBuffer>
#include <QColor>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace storyloom {

namespace {

// Writes the low `bytes` bytes of value, least significant first; e.g. 0x1234 in 2 bytes gives 34
// 12.
void AppendLe(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

void AppendBe(QByteArray& out, quint32 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.append(char((value >> (8 * i)) & 0xFF));
}

// MIDI's variable-length quantity: seven bits per byte, high bit = more follows.
void AppendVarLen(QByteArray& out, quint32 value) {
    // The 7-bit groups are gathered lowest first and written in reverse, so the high group leads
    // and only the last byte lacks the high bit; e.g. 200 gives 0x48 then 0x81, written 81 48.
    QByteArray reversed;
    reversed.append(char(value & 0x7F));
    while (value >>= 7) reversed.append(char((value & 0x7F) | 0x80));
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) out.append(*it);
}

// --- GIF ---------------------------------------------------------------------

constexpr int kGifColours = 128;

// The colours of all frames when they fit in the table; else a fixed cube
// of 4 reds, 8 greens and 4 blues, which every frame is mapped onto.
QList<QRgb> GifColourTable(const std::vector<QImage>& frames) {
    std::map<QRgb, int> seen;
    QList<QRgb> table;
    auto collect = [&] {
        for (const QImage& frame : frames) {
            const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < rgb.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
                for (int x = 0; x < rgb.width(); ++x) {
                    // The alpha byte is forced to opaque, so colours that differ only in alpha
                    // count once.
                    const QRgb colour = line[x] | 0xFF000000u;
                    if (seen.emplace(colour, 0).second) table.append(colour);
                    // The check follows each addition, so collecting stops as soon as a 129th
                    // colour appears.
                    if (table.size() > kGifColours) return false;
                }
            }
        }
        return true;
    };
    if (collect()) return table;
    table.clear();
    // This gives 4 x 8 x 4 = 128 entries, matching kGifColours; the green steps, for instance, are
    // 0, 36, 72, ... 255.
    for (int r = 0; r < 4; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) table.append(qRgb(r * 255 / 3, g * 255 / 7, b * 255 / 3));
    return table;
}

// Image data with a 7-bit minimum code size: every code is then exactly one
// byte wide, and a clear code every 100 pixels keeps the decoder's table from
// growing to 9-bit codes. Not compressed, but valid and simple.
QByteArray GifImageData(const QImage& indexed) {
    // count runs across rows, so the clears fall every 100 pixels of the whole image rather than
    // of each row, and the first pixel is always preceded by one.
    constexpr int kClear = 128, kEnd = 129;
    QByteArray codes;
    int count = 0;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x, ++count) {
            if (count % 100 == 0) codes.append(char(kClear));
            codes.append(char(line[x] & 0x7F));
        }
    }
    codes.append(char(kEnd));
    QByteArray out;
    out.append(char(7));
    // Data sub-blocks hold at most 255 bytes, each preceded by its length, and a zero-length block
    // ends the image.
    for (qsizetype pos = 0; pos < codes.size(); pos += 255) {
        const QByteArray block = codes.mid(pos, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    return out;
}

// --- AVI ---------------------------------------------------------------------

QByteArray Chunk(const char* id, const QByteArray& data) {
    // Writes a four-byte id, the little-endian data size (pad excluded) and the data, then one
    // zero byte when the size is odd, so the next chunk starts at an even offset.
    QByteArray out(id, 4);
    AppendLe(out, quint32(data.size()), 4);
    out.append(data);
    if (data.size() % 2) out.append(char(0));
    return out;
}

QByteArray List(const char* type, const QByteArray& data) {
    return Chunk("LIST", QByteArray(type, 4) + data);
}

QByteArray Jpeg(const QImage& frame, const QSize& size, int quality) {
    QImage image = frame.convertToFormat(QImage::Format_RGB32);
    // Frames of another size are stretched to the first frame's size, without keeping their
    // aspect.
    if (image.size() != size) image = image.scaled(size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

} // namespace

QByteArray EncodeWav(const std::vector<Tone>& tones) {
    constexpr int kRate = 8000;
    // kEdge is 40 samples; the gain ramps linearly over the first and last 40 samples of each
    // tone, so each tone starts and ends near zero level.
    constexpr int kEdge = kRate * 5 / 1000; // 5 ms in and out
    QByteArray data;
    for (const Tone& tone : tones) {
        // E.g. 250 ms gives 8000 * 250 / 1000 = 2000 samples; multiplying first keeps a 1 ms tone
        // at 8 samples rather than 0.
        const int samples = kRate * tone.milliseconds / 1000;
        for (int i = 0; i < samples; ++i) {
            // In a tone shorter than two ramps the ramps meet, so it never reaches full loudness;
            // 40 samples peak at 19/40.
            const double edge = std::min({1.0, double(i) / kEdge, double(samples - 1 - i) / kEdge});
            // A zero or negative frequency writes silence of the same length, so such a tone acts
            // as a rest.
            const double value = tone.hertz <= 0 ? 0
                                                 : tone.loudness * edge *
                                                       std::sin(2 * std::numbers::pi * tone.hertz * i / kRate);
            AppendLe(data, quint16(qint16(std::lround(32767 * std::clamp(value, -1.0, 1.0)))), 2);
        }
    }
    QByteArray out("RIFF");
    // The RIFF size counts everything after itself: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36, plus the samples.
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
    return out;
}

QByteArray EncodeMidi(const std::vector<MidiNote>& notes) {
    constexpr int kTicksPerQuarter = 96; // at the default tempo a quarter lasts 500 ms
    QByteArray track;
    AppendVarLen(track, 0);
    track.append("\xC0\x00", 2); // piano
    quint32 pending = 0;         // ticks of rest before the next event
    for (const MidiNote& note : notes) {
        // E.g. 250 ms gives 250 * 96 / 500 = 48 ticks, an eighth note.
        const quint32 ticks = quint32(note.milliseconds * kTicksPerQuarter / 500);
        // A key of zero or below is a rest: no event is written, and its ticks are added to the
        // delay before the next note-on.
        if (note.key <= 0) {
            pending += ticks;
            continue;
        }
        AppendVarLen(track, pending);
        track.append(char(0x90)).append(char(note.key & 0x7F)).append(char(0x64)); // note on
        AppendVarLen(track, ticks);
        track.append(char(0x80)).append(char(note.key & 0x7F)).append(char(0));    // note off
        pending = 0;
    }
    // Trailing rests become the delay before end of track, so the file still lasts their full
    // length.
    AppendVarLen(track, pending);
    track.append("\xFF\x2F\x00", 3); // end of track
    QByteArray out("MThd");
    AppendBe(out, 6, 4);
    AppendBe(out, 0, 2); // format 0
    AppendBe(out, 1, 2); // one track
    AppendBe(out, kTicksPerQuarter, 2);
    out.append("MTrk");
    AppendBe(out, track.size(), 4);
    out.append(track);
    return out;
}

QByteArray EncodeAnimatedGif(const std::vector<QImage>& frames, int delayMs) {
    if (frames.empty()) return {};
    const QSize size = frames.front().size();
    QList<QRgb> table = GifColourTable(frames);
    QByteArray out("GIF89a");
    AppendLe(out, size.width(), 2);
    AppendLe(out, size.height(), 2);
    out.append(char(0xF6)); // global colour table of 128 entries
    out.append(char(0));
    out.append(char(0));
    // The table is padded with black to exactly 128 entries, as the size in the header requires.
    for (int i = 0; i < kGifColours; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // repeat forever
    for (const QImage& frame : frames) {
        QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
        if (rgb.size() != size) rgb = rgb.scaled(size);
        // Each frame is mapped to table colours without dithering, so with the fixed cube colours
        // are rounded rather than spread.
        const QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8, table,
                                                   Qt::ThresholdDither | Qt::AvoidDither);
        out.append("\x21\xF9\x04\x00", 4); // graphic control: no disposal, no transparency
        // GIF delays count hundredths of a second: 125 ms becomes 12, and anything under 10 ms
        // becomes 0.
        AppendLe(out, quint32(delayMs / 10), 2);
        out.append(char(0)).append(char(0));
        out.append(char(0x2C)); // the frame covers the whole picture
        AppendLe(out, 0, 2);
        AppendLe(out, 0, 2);
        AppendLe(out, size.width(), 2);
        AppendLe(out, size.height(), 2);
        out.append(char(0));
        out.append(GifImageData(indexed));
    }
    out.append(char(0x3B));
    return out;
}

QByteArray EncodeMjpegAvi(const std::vector<QImage>& frames, int framesPerSecond, int jpegQuality) {
    // No frames or a rate below 1 gives an empty result; the rate divides one million below.
    if (frames.empty() || framesPerSecond < 1) return {};
    const QSize size = frames.front().size();
    const quint32 count = quint32(frames.size());

    QByteArray movi("movi");
    QByteArray index;
    quint32 largest = 0;
    for (const QImage& frame : frames) {
        const QByteArray jpeg = Jpeg(frame, size, jpegQuality);
        AppendLe(index, 0x63643030u, 4); // "00dc"
        AppendLe(index, 0x10, 4);        // a key frame
        // Index offsets count from the movi tag, which is why movi begins with those four bytes
        // before any chunk; the first frame's offset is 4.
        AppendLe(index, quint32(movi.size()), 4);
        AppendLe(index, quint32(jpeg.size()), 4);
        movi.append(Chunk("00dc", jpeg));
        // largest, the biggest compressed frame, is the suggested buffer size in both headers and,
        // times the rate, the peak data rate.
        largest = std::max(largest, quint32(jpeg.size()));
    }

    QByteArray avih;
    AppendLe(avih, 1000000u / quint32(framesPerSecond), 4); // microseconds per frame
    AppendLe(avih, largest * quint32(framesPerSecond), 4);  // bytes per second at most
    AppendLe(avih, 0, 4);
    AppendLe(avih, 0x10, 4); // has an index
    AppendLe(avih, count, 4);
    AppendLe(avih, 0, 4);
    AppendLe(avih, 1, 4); // one stream
    AppendLe(avih, largest, 4);
    AppendLe(avih, quint32(size.width()), 4);
    AppendLe(avih, quint32(size.height()), 4);
    avih.append(QByteArray(16, 0));

    QByteArray strh("vidsMJPG");
    AppendLe(strh, 0, 4); // flags
    AppendLe(strh, 0, 4); // priority, language
    AppendLe(strh, 0, 4); // initial frames
    AppendLe(strh, 1, 4); // scale
    AppendLe(strh, quint32(framesPerSecond), 4);
    AppendLe(strh, 0, 4); // start
    AppendLe(strh, count, 4);
    AppendLe(strh, largest, 4);
    AppendLe(strh, 0xFFFFFFFFu, 4); // default quality
    AppendLe(strh, 0, 4);           // sample size: frames vary
    AppendLe(strh, 0, 2);
    AppendLe(strh, 0, 2);
    AppendLe(strh, quint32(size.width()), 2);
    AppendLe(strh, quint32(size.height()), 2);

    QByteArray strf;
    AppendLe(strf, 40, 4);
    AppendLe(strf, quint32(size.width()), 4);
    AppendLe(strf, quint32(size.height()), 4);
    AppendLe(strf, 1, 2);  // planes
    AppendLe(strf, 24, 2); // bits per pixel once decoded
    strf.append("MJPG");
    // The size of an image once decoded: width x height x 3 bytes, e.g. 320 x 240 gives 230400.
    AppendLe(strf, quint32(size.width() * size.height() * 3), 4);
    strf.append(QByteArray(16, 0));

    const QByteArray hdrl = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    // movi.mid(4) drops the leading tag because List writes it again as the list type.
    const QByteArray body = QByteArray("AVI ") + hdrl + List("movi", movi.mid(4)) + Chunk("idx1", index);
    QByteArray out("RIFF");
    AppendLe(out, quint32(body.size()), 4);
    out.append(body);
    return out;
}

} // namespace storyloom
