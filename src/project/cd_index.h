#pragma once

#include <QString>
#include <vector>

namespace storyloom {

// Games distributed on several CDs keep the player and the project files on
// the hard disk and their frame and area media on the discs. The mode is on
// when ProjectPath + "RunFromCD.dat" and the index ConfigPath + "CDContents"
// both exist.
bool RunsFromCd();

// The folder kinds of the index: where a file lies on the hard disk
// (FramesPath, AreasPath) and on its disc ("Frames", "Areas").
enum CdFolderKind { kFramesKind = 1, kAreasKind = 2 };

// One file of the index: its name as the game uses it, relative to its
// folder on the hard disk, the disc it is on (from 1) and its folder kind.
struct CdIndexEntry {
    QString name;
    int cdNumber = 0;
    int kind = 0;
};

// Reads the index, once at start-up. Entries without a name, with a disc
// number outside 1 to the number of discs, or with kind 0, are left out.
// A damaged index is reported (" Error loading CD index.") and the entries
// read before the damage are kept.
void LoadCdIndex();

// The entries kept, in file order; empty when the mode is off.
const std::vector<CdIndexEntry>& CdIndex();
void ResetCdIndex();

// FramesPath for kind 1, AreasPath for kind 2, "" otherwise.
QString FolderOfKind(int kind);

} // namespace storyloom
