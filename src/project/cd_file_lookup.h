#pragma once

#include <QString>

namespace storyloom {

// Where a media file that is not on the hard disk should be opened from,
// for games distributed on several discs. Until a lookup is installed the
// path comes back unchanged.
class CdFileLookup {
public:
    virtual ~CdFileLookup() = default;
    // Given the full hard-disk path of a missing file, the path to open; may
    // ask the player for another disc.
    virtual QString FindFileOnCd(const QString& path) = 0;

    static CdFileLookup& Current();
    // Installs the lookup (not owned); nullptr restores the one that changes
    // nothing.
    static void Install(CdFileLookup* lookup);
};

} // namespace storyloom
