#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

namespace storyloom {

// Whole-rectangle operations on 32-bit surfaces, worked a scan line at a time.
// An empty rectangle draws nothing; otherwise each one throws "Invalid
// procedure call or argument" for a missing or non-32-bit surface, and clips
// its rectangle to the surfaces.

// Plain copy of the `from` rectangle of `source` to `to` on `destination`.
void CopyRect(QImage& destination, QPoint to, const QImage& source, QRect from);

// One pass of a cross-fade: `out` becomes `start`, with `end` blended over it
// at its top-left corner with the constant `alpha` (0 keeps `start`, 255 shows
// `end`). `out` is (re)made an RGB32 image of `start`'s size when it is not one.
void CrossFade(QImage& out, const QImage& start, const QImage& end, quint8 alpha);

// destination = destination OR NOT source, per colour, over the width x height
// rectangle at the top-left corners: black source pixels turn the destination
// white, white ones leave it as it is.
void MergePaint(QImage& destination, const QImage& source, int width, int height);

} // namespace storyloom
