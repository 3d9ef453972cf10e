/*
 * Reads the disc part of a description and, once the project is written, moves the pictures of the
 * frames placed on discs into per-disc folders and writes the disc index. DiscsOf checks the keys,
 * the disc count (1 to 9) and each frame's disc number against the frames already read. PutOnDiscs
 * needs d.discs to be set and the pictures to lie in Frames/ and Areas/ under root already. It
 * moves them in frame order and then writes one index record per moved file.
 */
#include "discs.h"

#include "description.h"
#include "project/path_names.h"
#include "project/record_writer.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace storyloom::demo {

namespace {

// The message joins place and problem, e.g. "discs.count: expected a whole number from 1 to 9".
[[noreturn]] void Fail(const QString& where, const QString& what) {
    throw DescriptionError((where + QStringLiteral(": ") + what).toStdString());
}

// A missing key or a text is not a double and fails; 2.5 fails because int(2.5) is 2, which
// differs from 2.5.
int WholeNumber(const QJsonValue& value, const QString& where, int low, int high) {
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number != int(number) || number < low || number > high)
        Fail(where, QStringLiteral("expected a whole number from %1 to %2").arg(low).arg(high));
    return int(number);
}

// The folder kinds of the disc index.
constexpr int kFramesKind = 1;
// The kind is written after each file in the index and picks its folder, Frames or Areas.
constexpr int kAreasKind = 2;

struct DiscFile {
    QString name; // as the game names it, relative to its folder
    int disc = 0;
    int kind = 0;
};

// The destination folders under CD<n> do not exist yet, so they are created first; a failure here
// is a runtime_error, not a DescriptionError, since the description was already accepted.
void MoveFile(const QString& from, const QString& to) {
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::rename(from, to))
        throw std::runtime_error(("cannot move " + from + " to " + to).toStdString());
}

} // namespace

DiscLayout DiscsOf(const QJsonValue& value, const QString& where, const std::vector<Frame>& frames) {
    if (!value.isObject()) Fail(where, QStringLiteral("expected an object"));
    const QJsonObject object = value.toObject();
    // Any other key, such as a misspelt "frame", is reported with its full place.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() != QStringLiteral("count") && it.key() != QStringLiteral("frames"))
            Fail(where + u'.' + it.key(), QStringLiteral("unknown key"));
    DiscLayout layout;
    // The count is read first because it bounds every frame's disc number.
    layout.count = WholeNumber(object.value(QStringLiteral("count")), where + QStringLiteral(".count"), 1, 9);
    const QJsonValue onDiscs = object.value(QStringLiteral("frames"));
    if (!onDiscs.isObject()) Fail(where + QStringLiteral(".frames"), QStringLiteral("expected an object"));
    const QJsonObject named = onDiscs.toObject();
    for (auto it = named.begin(); it != named.end(); ++it) {
        const QString at = where + QStringLiteral(".frames.") + it.key();
        if (std::none_of(frames.begin(), frames.end(), [&](const Frame& f) { return f.name == it.key(); }))
            Fail(at, QStringLiteral("no frame is called \"%1\"").arg(it.key()));
        // The order kept here does not matter: PutOnDiscs walks d.frames, not this list.
        layout.frames.emplace_back(it.key(), WholeNumber(it.value(), at, 1, layout.count));
    }
    return layout;
}

void PutOnDiscs(const Description& d, const QString& root) {
    std::vector<DiscFile> files;
    QSet<QString> moved;
    const auto put = [&](const QString& name, int disc, int kind) {
        const QString folder = kind == kFramesKind ? QStringLiteral("Frames") : QStringLiteral("Areas");
        const QString from = root + folder + u'/' + name;
        if (moved.contains(from)) return; // a picture two frames share lies on the first one's disc
        moved.insert(from);
        // For "Hall.bmp" on disc 2 the file goes to root + "CD2/Data/<GameTitle>/Frames/" under
        // its alternate extension.
        MoveFile(from, root + QStringLiteral("CD%1/Data/").arg(disc) + d.project.GameTitle + u'/' + folder + u'/' +
                           AlternateExtension(name));
        // The index records the name as the game uses it, without the alternate extension.
        files.push_back({name, disc, kind});
    };
    // In the order of the frames, so that the index reads like the game.
    for (const Frame& f : d.frames) {
        const auto onDisc = std::find_if(d.discs->frames.begin(), d.discs->frames.end(),
                                         [&](const auto& entry) { return entry.first == f.name; });
        // A frame not listed keeps its pictures on the hard disk.
        if (onDisc == d.discs->frames.end()) continue;
        // Only still pictures move; hotspot animations, water masks and videos stay in the project
        // folder.
        if (f.picture) put(f.picture->file, onDisc->second, kFramesKind);
        for (const Hotspot& h : f.hotspots)
            if (h.picture) put(h.picture->file, onDisc->second, kAreasKind);
    }

    RecordWriter index = RecordWriter::Create(root + QStringLiteral("Config/CDContents"));
    index.WriteItems({d.project.ProjectName, d.project.GameVersion, 0});
    index.WriteItems({d.discs->count});
    index.WriteItems({QString(), 0});
    // One record per moved file, in the order put saw them: name, disc, kind.
    for (const DiscFile& file : files) index.WriteItems({file.name, file.disc, file.kind});
    index.Close();
    // A marker: its contents are never read.
    RecordWriter::Create(root + QStringLiteral("RunFromCD.dat")).Close();
}

} // namespace storyloom::demo
