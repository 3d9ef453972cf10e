#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace storyloom {

// Small, plain media files made from nothing: the demo generator writes its
// music, video and animated pictures with these, and the tests their
// fixtures, so that no recorded media file has to be shipped. The encodings
// are the simplest valid ones (uncompressed PCM, uncompressed GIF codes,
// one JPEG per video frame); the files are meant to be small, not tight.
// The same input always gives the same bytes.

// A tone of a sound: `hertz` 0 is silence.
struct Tone {
    double hertz = 440;
    int milliseconds = 100;
    double loudness = 0.25; // of full scale
};

// A mono 16-bit PCM wave file at 8000 samples per second, the tones one
// after the other, each faded in and out over a few milliseconds so that
// the joins do not click.
QByteArray EncodeWav(const std::vector<Tone>& tones);

// A note of a MIDI tune: `key` 60 is middle C, 0 a rest.
struct MidiNote {
    int key = 60;
    int milliseconds = 500;
};

// A format-0 standard MIDI file: the notes one after the other on a piano
// at the default tempo.
QByteArray EncodeMidi(const std::vector<MidiNote>& notes);

// An animated GIF that repeats without end, one frame every `delayMs`
// (rounded to hundredths of a second). All frames share one table of at most
// 128 colours: the frames' own colours when they have no more, else the
// nearest of a fixed table.
QByteArray EncodeAnimatedGif(const std::vector<QImage>& frames, int delayMs);

// An AVI video without sound whose frames are JPEG pictures (Motion JPEG),
// shown `framesPerSecond` times a second at the size of the first frame.
QByteArray EncodeMjpegAvi(const std::vector<QImage>& frames, int framesPerSecond, int jpegQuality = 75);

} // namespace storyloom
