#pragma once

#include "platform/ui/picture.h"

#include <QCache>
#include <QDateTime>
#include <QString>

namespace storyloom {

// Every picture the game shows is loaded through this cache, so that a frame
// seen before opens without decoding its pictures again. An entry is used only
// while its file keeps the size and time it had when it was decoded, so a
// picture replaced on disk is read anew. The least recently used pictures are
// dropped when the cache would hold more than its budget.
class PictureCache {
public:
    explicit PictureCache(qint64 budgetBytes = qint64(256) << 20);

    // The process-wide cache.
    static PictureCache& Instance();

    // As LoadPictureFile, served from the cache when possible.
    Picture Load(const QString& nativePath);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Picture picture;
        qint64 fileSize = 0;
        QDateTime modified;
    };
    QCache<QString, Entry> entries_; // cost in KiB
};

} // namespace storyloom
