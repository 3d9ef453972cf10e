/*
 * Loads pictures through a QCache keyed by absolute path, charging each entry the KiB of its
 * decoded image against a budget given in bytes. A hit counts only while the file still exists
 * with the recorded size and modification time.
 */
#include "platform/ui/picture_cache.h"

#include "platform/ui/picture_loader.h"

#include <QFileInfo>

namespace storyloom {

// The default 256 MiB gives a limit of 262144 KiB.
PictureCache::PictureCache(qint64 budgetBytes) : entries_(qsizetype(budgetBytes / 1024)) {}

PictureCache& PictureCache::Instance() {
    static PictureCache cache;
    return cache;
}

Picture PictureCache::Load(const QString& nativePath) {
    const QFileInfo info(nativePath);
    const QString key = info.absoluteFilePath();
    if (const Entry* hit = entries_.object(key)) {
        if (info.exists() && hit->fileSize == info.size() && hit->modified == info.lastModified()) return hit->picture;
    }
    Picture picture = LoadPictureFile(nativePath);
    auto* entry = new Entry{picture, info.size(), info.lastModified()};
    // A cost of at least 1 KiB, so tiny images still count.
    entries_.insert(key, entry, qsizetype(std::max<qint64>(1, picture.Image().sizeInBytes() / 1024)));
    return picture;
}

} // namespace storyloom
