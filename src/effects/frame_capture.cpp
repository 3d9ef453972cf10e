/*
 * Repaints the game window's frame area into one RGB32 image that a transition uses as its picture
 * of the current frame. CaptureCurrentFrame fills the image with black. It then draws the
 * background, the visible text boxes, the hotspot pictures (or an animation's still in place of a
 * hotspot with the same index) and the water box, in that order, so each layer covers the ones
 * before it. Control places arrive in twips and are floored to pixels.
 */
#include "effects/frame_capture.h"

#include "core/game.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/picture_loader.h"
#include "platform/ui/twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace storyloom {

namespace {

// Floors rather than rounds, so 1.5 pixels' worth of twips lands on pixel 1 and -0.5 on pixel -1.
int Pixels(double twips) { return int(std::floor(twips / kTwipsPerPixel)); }

QRect PixelRect(const VisualControl& control) {
    return QRect(Pixels(control.Left()), Pixels(control.Top()), Pixels(control.Width()), Pixels(control.Height()));
}

// A caption's lines as the editor stores them: each ends at a CR, and the
// character after the CR (its LF) belongs to no line.
QStringList CaptionLines(const QString& caption) {
    // For "ab\r\ncd" the split gives "ab" and "\ncd"; the loop drops the first character of every
    // later piece, leaving "ab" and "cd".
    QStringList lines = caption.split(u'\r');
    for (qsizetype i = 1; i < lines.size(); ++i) lines[i].remove(0, 1);
    return lines;
}

void DrawBackground(QPainter& painter, const Game& game, QSize size) {
    // Kind 0 fills with the box's back colour, kind 1 draws the frame picture unscaled from the
    // corner, and any other kind stays black.
    switch (game.BackgroundKind) {
    case 0: painter.fillRect(QRect(QPoint(0, 0), size), ToQColor(game.PictureBox->BackColor())); break;
    case 1: painter.drawImage(0, 0, game.PictureBox->Image()); break;
    default: painter.fillRect(QRect(QPoint(0, 0), size), Qt::black); break;
    }
}

void DrawTexts(QPainter& painter, const Game& game) {
    for (const int index : game.Text->Indices()) {
        // Index 0 is skipped in both control arrays drawn here.
        if (index == 0) continue;
        const LabelControl& text = game.Text->Item(index);
        // A text box a script has hidden is not on the screen either.
        if (!text.Visible()) continue;
        const QFont font = text.Font().ToQFont();
        painter.setFont(font);
        painter.setPen(ToQColor(text.ForeColor()));
        const QFontMetrics metrics(font, painter.device());
        const int left = Pixels(text.Left());
        int top = Pixels(text.Top());
        for (const QString& line : CaptionLines(text.Caption())) {
            // drawText places the baseline, so each line sits one ascent below its top, and the
            // next line starts one full font height lower.
            painter.drawText(left, top + metrics.ascent(), line);
            top += metrics.height();
        }
    }
}

void DrawHotspots(QPainter& painter, const Game& game) {
    for (const int index : game.Area->Indices()) {
        if (index == 0) continue;
        const ImageControl& area = game.Area->Item(index);
        // An animation at the same index takes the hotspot's place: its still is drawn unscaled at
        // its box, or nothing is drawn when the box is missing or hidden.
        if (game.AniGif->Exists(index)) {
            const FrameControl* box = game.AniGifBox->Find(index);
            if (!box || !box->Visible()) continue;
            const Picture still = LoadPictureFile(game.AniGif->Item(index).FileName());
            painter.drawImage(QPoint(Pixels(box->Left()), Pixels(box->Top())), still.Image());
            continue;
        }
        if (area.GetPicture().IsNull() || !area.Visible()) continue;
        // Hotspot pictures are stretched into the control's pixel rectangle.
        painter.drawImage(PixelRect(area), area.GetPicture().Image());
    }
}

} // namespace

QImage CaptureCurrentFrame(const Game& game) {
    const QSize size = game.PictureBox->ClientSizePx();
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    DrawBackground(painter, game, size);
    DrawTexts(painter, game);
    DrawHotspots(painter, game);
    // The water box is drawn last and covers anything beneath it.
    if (game.PicRipplingWater->Visible())
        painter.drawImage(PixelRect(*game.PicRipplingWater), game.PicRipplingWater->Image());
    return frame;
}

} // namespace storyloom
