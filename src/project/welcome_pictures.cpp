/*
 * Paints the welcome window's built-in pictures into transparent ARGB images. WelcomeLogo picks a
 * light or dark palette and a width from the variant and passes them to DrawLogo. DrawLogo lays a
 * rounded ground, vertical warp threads with one curved weft, and the product name turned to read
 * upwards. WelcomeHandPointer traces a hand outline and returns it with its hot spot.
 */
#include "project/welcome_pictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace storyloom {

namespace {

constexpr int kLogoHeight = 48;

struct LogoColors {
    QColor ground;
    QColor warp;
    QColor weft;
    QColor text;
};

// Callers pass only 16 or 24; the height is always 48.
QImage DrawLogo(int width, const LogoColors& colors) {
    QImage image(width, kLogoHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.ground);
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, kLogoHeight - 1), 3, 3);

    // The loom: warp threads along the top part, one weft thread weaving
    // through them.
    const int threads = width >= 24 ? 5 : 3;
    const double left = 3, right = width - 3, top = 3, bottom = width >= 24 ? 13 : 10;
    painter.setPen(QPen(colors.warp, 1));
    for (int i = 0; i < threads; ++i) {
        // The threads are spread evenly between the margins: width 24 puts them at x 3, 7.5, 12,
        // 16.5 and 21.
        const double x = left + (right - left) * i / (threads - 1);
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
    QPainterPath weft;
    weft.moveTo(left - 1, (top + bottom) / 2);
    for (int i = 0; i < threads; ++i) {
        // Each gap's control point lies alternately near the top and near the bottom. Every
        // segment ends on the midline, and the last one ends at the right margin.
        const double x = left + (right - left) * (i + 0.5) / threads;
        weft.quadTo(x, i % 2 == 0 ? top + 1 : bottom - 1, left + (right - left) * (i + 1) / threads,
                    (top + bottom) / 2);
    }
    painter.setPen(QPen(colors.weft, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(weft);

    // The name, running upwards along the rest of the strip.
    // The largest letters that let the whole name fit.
    const double length = kLogoHeight - bottom - 4;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(width >= 24);
    // Sizes are tried from 9 (or 8) downwards. If none fits, the font is left at 5 pixels.
    for (int size = width >= 24 ? 9 : 8; size > 4; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(QStringLiteral("Storyloom")) <= length) break;
    }
    painter.setFont(font);
    painter.setPen(colors.text);
    // The origin moves to the bottom centre and is turned -90 degrees, so x runs upwards. The band
    // spans the full width, centred on the new y 0.
    painter.translate(width / 2.0, kLogoHeight - 2);
    painter.rotate(-90);
    const QRectF band(0, -width / 2.0, length, width);
    painter.drawText(band, Qt::AlignCenter, QStringLiteral("Storyloom"));
    painter.end();
    return image;
}

} // namespace

Picture WelcomeLogo(int variant) {
    // Variants 1 and 3 are dark and 2 and up are wide, so 5 gives a wide light logo and a negative
    // number a narrow light one.
    const bool dark = variant == 1 || variant == 3;
    const LogoColors colors = dark ? LogoColors{QColor(32, 40, 64), QColor(150, 160, 190), QColor(230, 170, 60),
                                                QColor(240, 240, 240)}
                                   : LogoColors{QColor(240, 236, 224), QColor(110, 100, 90), QColor(190, 60, 40),
                                                QColor(40, 40, 60)};
    return Picture(DrawLogo(variant >= 2 ? 24 : 16, colors));
}

Picture WelcomeHandPointer() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A hand pointing up: the index finger, three folded fingers, the
    // thumb and the wrist, outlined in black.
    QPainterPath hand;
    hand.moveTo(8, 2);
    hand.lineTo(10, 2);
    hand.quadTo(11, 2, 11, 4);
    hand.lineTo(11, 11);
    hand.lineTo(17, 12);
    hand.quadTo(19, 12.5, 19, 15);
    hand.lineTo(19, 21);
    hand.quadTo(19, 24, 16, 26);
    hand.lineTo(16, 29);
    hand.lineTo(6, 29);
    hand.lineTo(6, 26);
    hand.quadTo(2, 22, 1, 17);
    hand.quadTo(1, 15, 3, 15);
    hand.lineTo(6, 17);
    hand.lineTo(6, 4);
    hand.quadTo(6, 2, 8, 2);
    hand.closeSubpath();
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPath(hand);
    painter.drawLine(QPointF(11, 12), QPointF(11, 18));
    painter.drawLine(QPointF(14, 12.5), QPointF(14, 18));
    painter.end();
    // The hot spot (8, 2) is where the outline starts, at the finger's tip.
    return Picture(image, QPoint(8, 2));
}

} // namespace storyloom
