#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

namespace storyloom::test {

// Small media files written by the tests themselves, so that each test owns
// exactly the sound or picture it needs.

// A mono 16-bit PCM tone of the given length.
void WriteWav(const QString& path, int milliseconds);
// A one-note standard MIDI file of about the given length.
void WriteMidi(const QString& path, int milliseconds);
// An animated GIF of width × height pixels, one plain colour per frame,
// each frame shown for delayMs (rounded to hundredths of a second).
void WriteAnimatedGif(const QString& path, int width, int height, const std::vector<QColor>& frames,
                      int delayMs);

// A media file kept with the tests (tests/data/media): "tone.mp3",
// "tone.wma" (0.3 s tones), "clip.avi" (0.5 s, 32 × 24 pixels, with sound).
QString MediaTestFile(const QString& name);

// Lets events run until the condition holds or the time is up; sleeps in an
// event loop between checks. Returns the condition's last value.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);

} // namespace storyloom::test
