#include "platform/ui/picture_loader.h"

#include "platform/runtime_error.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <optional>

namespace storyloom {

namespace {

quint16 Word(const QByteArray& bytes, int at) {
    return quint16(quint8(bytes[at])) | quint16(quint8(bytes[at + 1]) << 8);
}

// Icon and cursor files start with a directory: reserved 0, type (1 icon,
// 2 cursor), count, then one 16-byte entry per image. A cursor entry carries
// its hot spot where an icon entry has planes and bit count. Windows puts the
// hot spot of an icon used as a pointer in its middle.
std::optional<QPoint> IconHotSpot(const QString& path, const QImage& image) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray head = file.read(6 + 16);
    if (head.size() < 22 || Word(head, 0) != 0 || Word(head, 4) == 0) return std::nullopt;
    const quint16 type = Word(head, 2);
    if (type == 2) return QPoint(Word(head, 10), Word(head, 12));
    if (type == 1) return QPoint(image.width() / 2, image.height() / 2);
    return std::nullopt;
}

// Multi-image icons: take the standard 32 x 32 image when there is one.
QImage ReadBestImage(QImageReader& reader) {
    QImage first = reader.read();
    if (first.isNull() || reader.imageCount() <= 1) return first;
    for (int i = 1; i < reader.imageCount(); ++i) {
        if (first.size() == QSize(32, 32)) break;
        if (!reader.jumpToImage(i)) break;
        QImage next = reader.read();
        if (next.size() == QSize(32, 32)) return next;
    }
    return first;
}

} // namespace

Picture LoadPictureFile(const QString& nativePath) {
    const QFileInfo info(nativePath);
    if (!info.exists() || info.isDir()) throw RuntimeError(RuntimeError::FileNotFound);
    QImageReader reader(nativePath);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower(); // known only before reading
    QImage image = ReadBestImage(reader);
    if (image.isNull()) throw RuntimeError(RuntimeError::InvalidPicture);
    if (format == "ico" || format == "cur") {
        if (auto hotSpot = IconHotSpot(nativePath, image)) return Picture(std::move(image), *hotSpot);
    }
    return Picture(std::move(image));
}

} // namespace storyloom
