#pragma once

#include <QJsonValue>
#include <QString>
#include <utility>
#include <vector>

namespace storyloom::demo {

struct Description;
struct Frame;

// A game distributed on several discs: the frames named here keep their
// header and hotspot files on the hard disk, while their pictures (the
// background and the hotspots' pictures) go onto the disc given, a folder
// "CD<n>" beside the project files laid out as a disc is
// ("Data\<GameTitle>\Frames", "...\Areas", each file under its alternate
// extension). The generator writes the disc index and the marker file too.
struct DiscLayout {
    int count = 0;
    std::vector<std::pair<QString, int>> frames; // frame name, disc number from 1
};

// Reads "discs": {"count": N, "frames": {"Frame": n, ...}}; every frame must
// exist in `frames` and every disc number lie between 1 and N. Throws
// DescriptionError naming the place.
DiscLayout DiscsOf(const QJsonValue& value, const QString& where, const std::vector<Frame>& frames);

// Moves the pictures of the frames on discs from the project folder `root`
// (ending in '/') onto their discs and writes Config/CDContents and
// RunFromCD.dat.
void PutOnDiscs(const Description& description, const QString& root);

} // namespace storyloom::demo
