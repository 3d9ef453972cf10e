/*
 * Holds the CD index in a function-local static vector that LoadCdIndex clears and refills and
 * CdIndex exposes. The index file is read as records: three items skipped, the disc count, two
 * more skipped, then name, disc number and kind for each entry until the end. Each entry is kept
 * only when Kept accepts it against that disc count.
 */
#include "project/cd_index.h"

#include "platform/file_lookup.h"
#include "project/error_report.h"
#include "project/procedure_guard.h"
#include "project/project_paths.h"
#include "project/record_reader.h"

namespace storyloom {

namespace {

std::vector<CdIndexEntry>& Entries() {
    static std::vector<CdIndexEntry> entries;
    return entries;
}

QString IndexFile() { return ProjectPaths().ConfigPath + QStringLiteral("CDContents"); }

bool Kept(const CdIndexEntry& entry, int cdCount) {
    // For example, with 3 discs an entry on disc 0 or disc 4 is dropped, and so is an entry of
    // kind 0.
    return !entry.name.isEmpty() && entry.cdNumber >= 1 && entry.cdNumber <= cdCount && entry.kind != 0;
}

} // namespace

bool RunsFromCd() {
    return FileExists(ProjectPaths().ProjectPath + QStringLiteral("RunFromCD.dat")) && FileExists(IndexFile());
}

void LoadCdIndex() {
    std::vector<CdIndexEntry>& entries = Entries();
    entries.clear();
    // Clearing comes first, so with the mode off the index stays empty even after an earlier load.
    if (!RunsFromCd()) return;
    // Entries go straight into the index, so that a damaged tail costs only
    // the entries it holds.
    RunProcedure({QStringLiteral(" Error loading CD index.")}, [&] {
        RecordReader index = RecordReader::Open(IndexFile());
        index.SkipItems(3);
        const int cdCount = index.ReadInteger();
        index.SkipItems(2);
        while (!index.AtEnd()) {
            CdIndexEntry entry;
            entry.name = index.ReadString();
            entry.cdNumber = index.ReadInteger();
            entry.kind = index.ReadInteger();
            // Entries are pushed as they are read, so an error raised later leaves the ones before
            // it in the index.
            if (Kept(entry, cdCount)) entries.push_back(entry);
        }
    });
}

const std::vector<CdIndexEntry>& CdIndex() { return Entries(); }

void ResetCdIndex() { Entries().clear(); }

QString FolderOfKind(int kind) {
    switch (kind) {
    case kFramesKind: return ProjectPaths().FramesPath;
    case kAreasKind: return ProjectPaths().AreasPath;
    default: return {};
    }
}

} // namespace storyloom
