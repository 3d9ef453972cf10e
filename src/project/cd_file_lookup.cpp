/*
 * Current returns the installed lookup, or else a static fallback that hands every path back
 * unchanged, so callers never need a null check.
 */
#include "project/cd_file_lookup.h"

namespace storyloom {

namespace {

class NoCdLookup : public CdFileLookup {
public:
    QString FindFileOnCd(const QString& path) override { return path; }
};

CdFileLookup* installed = nullptr;

} // namespace

CdFileLookup& CdFileLookup::Current() {
    static NoCdLookup none;
    return installed ? *installed : none;
}

void CdFileLookup::Install(CdFileLookup* lookup) { installed = lookup; }

} // namespace storyloom
