/*
 * Paints described pictures with QPainter, saves them as BMP or JPEG, and packs a drawn image into
 * a cursor file. DrawPicture fills the background and then hands each shape to DrawShape, which
 * picks a pen and a brush for it through PenOf and BrushOf; later shapes cover earlier ones.
 * EncodeCursor writes the cursor directory, the bitmap header, the pixels and the mask by hand, so
 * the hot spot lands in the directory entry.
 */
#include "pictures.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QLinearGradient>
#include <QPainter>
#include <stdexcept>

namespace storyloom::demo {

namespace {

// An invalid top colour draws no fill (outline only), an invalid bottom gives a solid fill;
// otherwise the gradient runs over the given area, so it spans the shape's own bounds, not the
// picture.
QBrush BrushOf(const QColor& top, const QColor& bottom, const QRectF& area) {
    if (!top.isValid()) return Qt::NoBrush;
    if (!bottom.isValid()) return top;
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

QPen PenOf(const Shape& shape) {
    if (!shape.outline.isValid()) return Qt::NoPen;
    QPen pen(shape.outline, shape.width);
    // Round joins and caps keep thick lines and polygon corners from ending in sharp spikes.
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The pen is set for every kind, the brush only for the filled ones; a line never fills, so the
// brush left from an earlier shape does not matter.
void DrawShape(QPainter& painter, const Shape& shape) {
    painter.setPen(PenOf(shape));
    switch (shape.kind) {
    case Shape::Kind::Rect:
        painter.setBrush(BrushOf(shape.fill, shape.fillBottom, shape.rect));
        painter.drawRect(shape.rect);
        break;
    case Shape::Kind::Ellipse:
        painter.setBrush(BrushOf(shape.fill, shape.fillBottom, shape.rect));
        painter.drawEllipse(shape.rect);
        break;
    case Shape::Kind::Polygon:
        painter.setBrush(BrushOf(shape.fill, shape.fillBottom, shape.points.boundingRect()));
        painter.drawPolygon(shape.points);
        break;
    case Shape::Kind::Line:
        painter.drawLine(shape.line);
        break;
    case Shape::Kind::Text: {
        QFont font(shape.font);
        font.setPointSizeF(shape.size);
        font.setBold(shape.bold);
        font.setItalic(shape.italic);
        painter.setFont(font);
        // The very large rectangle only anchors the text at its top left; the text is never
        // wrapped or cut off.
        painter.drawText(QRectF(shape.at, QSizeF(100000, 100000)), Qt::AlignLeft | Qt::AlignTop, shape.text);
        break;
    }
    }
}

} // namespace

QImage DrawPicture(const Drawing& drawing, bool transparent) {
    // Opaque pictures start black, transparent ones start fully clear, which shows where no
    // background fill is given.
    QImage image(drawing.size, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::black));
    // Text is measured at 96 dots per inch whatever screen the generator
    // runs on, so that a point size gives the same pixels everywhere.
    image.setDotsPerMeterX(3780);
    // 96 dots per inch divided by 0.0254 metres per inch is about 3780 dots per metre.
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(drawing.size));
    if (drawing.fill.isValid()) painter.fillRect(area, BrushOf(drawing.fill, drawing.fillBottom, area));
    for (const Shape& shape : drawing.shapes) DrawShape(painter, shape);
    // The painter must finish before the image is returned.
    painter.end();
    return image;
}

void SavePicture(const QImage& image, const QString& path) {
    // Only a ".jpg" ending picks JPEG, at quality 90; every other name gets BMP data.
    const bool jpeg = path.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
    if (!image.save(path, jpeg ? "JPG" : "BMP", jpeg ? 90 : -1))
        throw std::runtime_error(("cannot write the picture " + path).toStdString());
}

QByteArray EncodeCursor(const QImage& picture, QPoint hotSpot) {
    // Straight (not premultiplied) ARGB so that pixel() gives the colour and alpha as written to
    // the file.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    // A width of 32 gives 4 bytes a row, a width of 33 gives 8.
    const int maskRow = ((w + 31) / 32) * 4; // 1 bit a pixel, rows padded to 32 bits
    // For 32 by 32 pixels: 40 + 4096 + 128 = 4264 bytes.
    const quint32 imageBytes = 40 + quint32(w * h * 4 + maskRow * h);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Reserved 0, type 2 (cursor), one image.
    out << quint16(0) << quint16(2) << quint16(1);                                // directory: a cursor, one image
    out << quint8(w) << quint8(h) << quint8(0) << quint8(0);                      // size, colours, reserved
    // The image starts at byte 22: the 6-byte directory header plus one 16-byte entry.
    out << quint16(hotSpot.x()) << quint16(hotSpot.y()) << imageBytes << quint32(22); // hot spot, image size, offset
    // Bitmap header; the height counts the colour rows and the mask rows.
    out << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0) << quint32(0)
        << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    // Bitmap rows run bottom to top, each pixel as blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y) // bottom row first
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            out << quint8(qBlue(p)) << quint8(qGreen(p)) << quint8(qRed(p)) << quint8(qAlpha(p));
        }
    // AND mask: a set bit lets the screen show through (clear pixels).
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) == 0) row[x / 8] = char(quint8(row[x / 8]) | (0x80 >> (x % 8)));
        out.writeRawData(row.constData(), int(row.size()));
    }
    return data;
}

} // namespace storyloom::demo
