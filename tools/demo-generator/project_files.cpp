#include "project_files.h"

#include "pictures.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "platform/ui/picture_loader.h"
#include "platform/ui/twips.h"
#include "platform/ui/vb_color.h"
#include "project/record_reader.h"
#include "project/record_writer.h"
#include "project/text_scrambling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace storyloom::demo {

namespace {

using Items = std::vector<RecordValue>;

// Numbers the editor stores as Single or Variant: whole values without a
// fraction, others as decimals.
RecordValue Number(double value) {
    if (value == std::floor(value) && std::abs(value) < 1e15) return qint64(value);
    return value;
}

RecordValue Twips(int pixels) { return Number(PixelsToTwips(pixels)); }

// Flags that the player tests against 0 are stored as numbers.
RecordValue NotZero(bool on) { return on ? 1 : 0; }

// Items the player reads past: their number matters, their value does not.
void WriteSkipped(RecordWriter& w, int count) { w.WriteItems(Items(count, RecordValue(0))); }

// A count followed by that many names.
Items CountedList(const QStringList& names) {
    Items items{int(names.size())};
    for (const QString& name : names) items.emplace_back(name);
    return items;
}

// Scripts are stored with a vertical bar for every double quote.
QString QuotesToPipes(QString script) { return script.replace(u'"', u'|'); }

QString CursorName(const QString& file) { return file.isEmpty() ? QStringLiteral("DEFAULT") : file; }

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

// --- Config ------------------------------------------------------------------

void WriteGeneral(const QString& path, const ProjectInformation& p) {
    RecordWriter w = RecordWriter::Create(path);
    w.WriteItems({p.ProjectName, "", p.GameTitle, 0, p.StartFrame, p.GameVersion}); // items 1-6
    w.WriteItems({int(p.GameWidth), int(p.GameHeight)});                           // 7-8
    w.WriteItems({p.AuthorName, p.AuthorEmail, p.AuthorWebSite});                  // 9-11
    w.WriteItems({int(p.OfferResolutionChange)});                                  // 12
    WriteSkipped(w, 3);                                                            // 13-15
    w.WriteItems({p.WelcomeScheme});                                               // 16
    WriteSkipped(w, 3);                                                            // 17-19
    w.WriteItems({p.DisableLoadGame, p.DisableSaveGame, 0});                       // 20-22
    WriteSkipped(w, 2);                                                            // 23-24
    w.WriteItems({qint64(p.InventorySpacingX), qint64(p.InventorySpacingY)});      // 25-26
    w.WriteItems({p.InventoryEnabled, p.InventoryOpenAnimated, p.InventoryCloseAnimated, p.HideEmptyInventory,
                  p.OpenInventoryOnPickUp, p.CustomInventoryPictures});            // 27-32
    w.WriteItems({p.InventoryButtonPicture, p.InventoryBackgroundPicture});        // 33-34
    w.WriteItems({int(p.DisplayResolution)});                                      // 35
    WriteSkipped(w, 2);                                                            // 36-37
    w.WriteItems({p.DefaultCursorFile});                                           // 38
    WriteSkipped(w, 2);                                                            // 39-40
    w.WriteItems({p.RunInWindow});                                                 // 41
    WriteSkipped(w, 1);                                                            // 42
    w.WriteItems({p.SkipWelcomeScreen, p.HideProductLogo});                        // 43-44
    WriteSkipped(w, 1);                                                            // 45
    w.WriteItems({p.HideTransitionsOption});                                       // 46
    w.WriteItems({p.HideEffectsOption});                                           // 47
    w.WriteItems({p.DisableMenuBar});                                              // 48
    w.Close();
}

// A header item, the integer variables, then after the marker "***" the
// variant variables.
void WriteVariables(const QString& path, const Description& d) {
    RecordWriter w = RecordWriter::Create(path);
    w.WriteItems({int(d.variables.size() + d.variantVariables.size())});
    for (const QString& name : d.variables) w.WriteItems({name});
    if (!d.variantVariables.isEmpty()) {
        w.WriteItems({"***"});
        for (const QString& name : d.variantVariables) w.WriteItems({name});
    }
    w.Close();
}

// Three header lines, then one source line per text line. The file is read
// line by line, so it is written as text, not as items.
void WriteProcedures(const QString& configPath, const Procedures& procedures, const QString& projectName) {
    const qint32 number = NameSum(projectName);
    QString text = QStringLiteral("Procedures\r\n%1\r\n%2\r\n").arg(projectName).arg(procedures.lines.size());
    for (qsizetype i = 0; i < procedures.lines.size(); ++i) {
        const QString& plain = procedures.lines[i];
        QString stored = plain;
        if (procedures.scrambled) {
            stored = ScrambleLine(plain, number, 1 + int(i * 37 % 93));
            // The player must read back exactly what was written.
            if (DecryptString(stored, number) != plain)
                throw std::runtime_error(("procedures line " + QString::number(i + 1) + " does not unscramble").toStdString());
        }
        text += stored + QStringLiteral("\r\n");
    }
    WriteBytes(configPath + QStringLiteral("Procedures"), EncodeAnsi(text));
    if (procedures.scrambled) {
        IniFile more = IniFile::FromText({});
        more.SetValue(QStringLiteral("General"), QStringLiteral("ProcEncr"), QStringLiteral("1"));
        if (!more.Save(configPath + QStringLiteral("More"), IniFile::Encoding::Ansi))
            throw std::runtime_error(("cannot write " + configPath + "More").toStdString());
    }
}

// --- Sounds ------------------------------------------------------------------

// The channel rows of a frame or an action: five values a row, one row for
// each channel up to the highest one asked for; a channel that is not asked
// for gets a row that asks nothing.
Items ChannelRows(const std::vector<ChannelRow>& rows, double fadeMs) {
    int count = 0;
    for (const ChannelRow& row : rows) count = std::max(count, row.channel);
    Items items{Number(fadeMs), 0, 5, count};
    for (int channel = 1; channel <= count; ++channel) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ChannelRow& r) { return r.channel == channel; });
        if (row == rows.end())
            items.insert(items.end(), {0, false, false, 0, ""});
        else
            items.insert(items.end(), {row->request, row->fade, row->loop, Number(row->volume), row->file});
    }
    return items;
}

// --- Frames ------------------------------------------------------------------

// The frame header, every group written so that no item falls back to a
// default of a shorter, older file.
void WriteFrameHeader(const QString& path, const Frame& f) {
    const bool picture = f.picture.has_value();
    RecordWriter w = RecordWriter::Create(path);
    // The background value is a text either way: a file name, or a colour as
    // its decimal number.
    w.WriteItems({picture ? 1 : 0, picture ? f.picture->file : QString::number(FromQColor(f.colour)),
                  f.tiled});                                                             // 1-3 background
    w.WriteItems({false, ""});                                                           // 4-5 frame sound
    w.WriteItems({f.timer.has_value(), Number(f.timer ? f.timer->seconds : 0),
                  f.timer ? f.timer->target : QString()});                               // 6-8 frame timer
    w.WriteItems({"", 0});                                                               // 9 video, 10
    w.WriteItems({false, false, ""});                                                    // 11-13 sounds on entry
    WriteSkipped(w, 3);                                                                  // 14-16
    w.WriteItems({false, false, 0, 0, 0, 0});                                            // 17-22 video placement
    w.WriteItems({true});                                                                // 23 frame sound repeats
    const std::optional<Transition> timerTransition = f.timer ? f.timer->transition : std::nullopt;
    w.WriteItems({timerTransition.has_value(), Number(timerTransition ? timerTransition->milliseconds : 0),
                  timerTransition ? timerTransition->number : 0});                       // 24-26 timer transition
    w.WriteItems({!f.script.isEmpty(), QuotesToPipes(f.script)});                        // 27-28 frame script
    WriteSkipped(w, 6);                                                                  // 29-34
    w.WriteItems(ChannelRows(f.channels, f.fadeMs));                                     // 35-38 fade, W, R, rows
    w.WriteItems({false});                                                               // video before the frame
    w.Close();
}

// The rippling water: six items the editor keeps for itself, the rectangle,
// the wave and, when given, its direction.
void WriteWater(const QString& framesPath, const Frame& f) {
    const Water& water = *f.water;
    RecordWriter w = RecordWriter::Create(framesPath + f.name + QStringLiteral(".rwe"));
    WriteSkipped(w, 6);
    w.WriteItems({water.rect.x(), water.rect.y(), water.rect.width(), water.rect.height(), water.setting,
                  water.speed});
    if (water.reversed) w.WriteItems({*water.reversed});
    w.Close();
    // The mask keeps its .rwm name; the player finds its format from the contents.
    const QString maskPath = framesPath + water.mask.file;
    if (!DrawPicture(water.mask).save(maskPath, "BMP"))
        throw std::runtime_error(("cannot write " + maskPath).toStdString());
}

void WriteHotspotCount(const QString& path, const Frame& f) {
    RecordWriter w = RecordWriter::Create(path);
    w.WriteItems({int(f.hotspots.size())});
    w.Close();
}

// Text boxes: records of 21 items, no separator.
void WriteTextBoxes(const QString& path, const Frame& f) {
    RecordWriter w = RecordWriter::Create(path);
    for (std::size_t i = 0; i < f.texts.size(); ++i) {
        const TextBox& t = f.texts[i];
        w.WriteItems({f.name, int(i + 1), "", "", "", "", "", "", "", ""});                  // head, number, editor fields
        w.WriteItems({t.caption, Twips(t.at.x()), Twips(t.at.y()), t.bold, t.italic, t.font, Number(t.size),
                      t.strikethrough, t.underline, qint64(FromQColor(t.colour))});           // 11-20
        w.WriteItems({0});                                                                    // tail
    }
    w.Close();
}

void WriteHotspots(const QString& path, const Frame& f) {
    RecordWriter w = RecordWriter::Create(path);
    for (std::size_t i = 0; i < f.hotspots.size(); ++i) {
        const Hotspot& h = f.hotspots[i];
        const bool conditional = !h.visibleWhenFalse.isEmpty() || !h.visibleWhenTrue.isEmpty();
        w.WriteItems({f.name, int(i + 1), h.name, "", "", "", "", "", "", ""});            // 1-10
        w.WriteItems({Twips(h.rect.x()), Twips(h.rect.y()), Twips(h.rect.width()), Twips(h.rect.height())}); // 11-14
        const QString picture = h.animation ? h.animation->file : h.picture ? h.picture->file : QString();
        w.WriteItems({NotZero(h.animation.has_value()), !picture.isEmpty(), picture, NotZero(h.stretch)}); // 15-18
        w.WriteItems({CursorName(h.cursor)});                                              // 19
        w.WriteItems({NotZero(conditional)});                                              // 20
        w.WriteItems(CountedList(h.visibleWhenFalse));                                     // 21
        w.WriteItems(CountedList(h.visibleWhenTrue));                                      // 22
        w.WriteItems({h.animation ? h.animation->speed : 0});                             // 23 animation speed
        w.WriteItems({kRecordSeparator});
    }
    w.Close();
}

// One action record: a head (frame, key, name, editor fields), the items
// A1 to A59 and the separator.
void WriteActionRecord(RecordWriter& w, const QString& frameName, const RecordValue& key, const QString& name,
                       const Action& a) {
    const bool one = a.change != Action::Change::None;
    const bool lists = !a.setFalse.isEmpty() || !a.setTrue.isEmpty() || !a.invert.isEmpty();
    w.WriteItems({frameName, key, name, "", "", "", "", "", "", ""});                   // head
    w.WriteItems({NotZero(one), one ? a.variable : QString(), a.change == Action::Change::False,
                  a.change == Action::Change::True, a.change == Action::Change::Invert}); // A1-A5
    w.WriteItems({NotZero(a.message.has_value()), a.message.value_or(QString()), 0, ""});  // A6-A9
    w.WriteItems({NotZero(a.disappear)});                                                  // A10
    w.WriteItems({NotZero(a.endGame)});                                                    // A11
    w.WriteItems({NotZero(!a.goTo.isEmpty()), a.goTo});                                    // A12-A13
    w.WriteItems({0, 0});                                                                  // A14-A15 stop sounds
    const VideoPlay video = a.video.value_or(VideoPlay());
    w.WriteItems({NotZero(a.video.has_value()), video.file, video.natural, video.cutScene, video.rect.x(),
                  video.rect.y(), video.rect.width(), video.rect.height()});               // A16-A23 video
    w.WriteItems({0, NotZero(!a.sound.isEmpty()), a.sound, 0, ""});                       // A24-A28 sounds
    WriteSkipped(w, 3);                                                                    // A29-A31
    w.WriteItems({NotZero(a.goBack)});                                                     // A32
    WriteSkipped(w, 3);                                                                    // A33-A35
    w.WriteItems({a.messageInFrame});                                                      // A36
    WriteSkipped(w, 3);                                                                    // A37-A39
    w.WriteItems({NotZero(lists)});                                                        // A40
    w.WriteItems(CountedList(a.setFalse));                                                 // A41 lists
    w.WriteItems(CountedList(a.setTrue));
    w.WriteItems(CountedList(a.invert));
    // Without a sound, the editor's default: repeat.
    w.WriteItems({a.sound.isEmpty() || a.soundLoops});                                     // A42 sound repeats
    w.WriteItems({NotZero(a.transition.has_value()), a.transition ? a.transition->milliseconds : 0.0}); // A43-A44
    w.WriteItems({!a.script.isEmpty(), QuotesToPipes(a.script)});                          // A45-A46
    w.WriteItems({a.transition ? a.transition->number : 0});                               // A47
    WriteSkipped(w, 6);                                                                    // A48-A53
    w.WriteItems(ChannelRows(a.channels, a.fadeMs));                                       // A54-A57 fade, W, R, rows
    w.WriteItems({false, ""});                                                             // A58-A59 pick up
    w.WriteItems({kRecordSeparator});
}

// Click actions: one record per hotspot, taken by position.
void WriteClickActions(const QString& path, const Frame& f) {
    RecordWriter w = RecordWriter::Create(path);
    for (std::size_t i = 0; i < f.hotspots.size(); ++i)
        WriteActionRecord(w, f.name, int(i + 1), f.hotspots[i].name, f.hotspots[i].action);
    w.Close();
}

// Item actions: one record per item and hotspot, found by the key
// "<hotspot>_<item>.drg".
void WriteItemActions(const QString& path, const Frame& f) {
    RecordWriter w = RecordWriter::Create(path);
    for (std::size_t i = 0; i < f.hotspots.size(); ++i)
        for (const ItemAction& itemAction : f.hotspots[i].itemActions) {
            const QString key = QString::number(i + 1) + QStringLiteral("_") + itemAction.item + QStringLiteral(".drg");
            WriteActionRecord(w, f.name, key, f.hotspots[i].name, itemAction.action);
        }
    w.Close();
}

// Pick-up records: head, hotspot number, eight editor fields, the flag and
// the item.
void WritePickUps(const QString& path, const Frame& f) {
    RecordWriter w = RecordWriter::Create(path);
    for (std::size_t i = 0; i < f.hotspots.size(); ++i) {
        if (f.hotspots[i].pickUp.isEmpty()) continue;
        w.WriteItems({f.name, int(i + 1), "", "", "", "", "", "", "", ""});
        w.WriteItems({1, f.hotspots[i].pickUp, kRecordSeparator});
    }
    w.Close();
}

void WriteItem(const QString& areas, const InventoryItem& item) {
    RecordWriter w = RecordWriter::Create(areas + item.name + QStringLiteral(".obj"));
    w.WriteItems({item.icon.file});
    w.Close();
    SavePicture(DrawPicture(item.icon), areas + item.icon.file);
}

void WriteCombination(const QString& areas, const Combination& c) {
    RecordWriter w = RecordWriter::Create(areas + c.dragged + QStringLiteral("_on_") + c.target + QStringLiteral(".drg"));
    w.WriteItems({NotZero(c.removeDragged), NotZero(c.removeTarget), NotZero(!c.newItem.isEmpty()), c.newItem});
    w.WriteItems({0, 0, 0, !c.script.isEmpty(), QuotesToPipes(c.script)});
    w.Close();
}

// The scheme's folder: Scheme.txt and the pictures it names.
void WriteWelcomeScheme(const QString& schemes, const WelcomeScheme& scheme) {
    const QString folder = schemes + scheme.name + u'/';
    if (!QDir().mkpath(folder)) throw std::runtime_error(("cannot create " + folder).toStdString());
    RecordWriter w = RecordWriter::Create(folder + QStringLiteral("Scheme.txt"));
    w.WriteItems({"Scheme", scheme.name, ""});
    Items pictures{int(scheme.pictures.size())};
    for (const Drawing& picture : scheme.pictures) pictures.emplace_back(picture.file);
    w.WriteItems(pictures);
    Items colours{int(scheme.colours.size())};
    for (const QColor& colour : scheme.colours) colours.emplace_back(qint64(FromQColor(colour)));
    w.WriteItems(colours);
    w.WriteItems({0, 0, 0, NotZero(scheme.titleHidden)});
    w.WriteItems({0, 0, false}); // logo variant and flag
    w.Close();
    for (const Drawing& picture : scheme.pictures) SavePicture(DrawPicture(picture), folder + picture.file);
}

// --- Pictures ------------------------------------------------------------------

void WriteCursor(const QString& path, const Cursor& cursor) {
    WriteBytes(path, EncodeCursor(DrawPicture(cursor.picture, true), cursor.hotSpot));
    // The player reads the hot spot from the file itself: check that it does.
    const Picture loaded = LoadPictureFile(path);
    if (loaded.HotSpot() != cursor.hotSpot || loaded.Image().size() != cursor.picture.size)
        throw std::runtime_error(("the player does not read the cursor " + path + " back").toStdString());
}

std::vector<QImage> DrawFrames(const std::vector<Drawing>& frames) {
    std::vector<QImage> images;
    for (const Drawing& frame : frames) images.push_back(DrawPicture(frame));
    return images;
}

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path)) throw std::runtime_error(("cannot create " + path).toStdString());
}

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The output may replace an earlier project folder or fill an empty one;
// anything else is somebody's other files.
void CheckReplaceable(const QString& output) {
    const QFileInfo info(output);
    if (!info.exists()) return;
    if (!info.isDir()) Fail(output + " exists and is not a folder");
    const QDir dir(output);
    if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) return;
    if (!QFileInfo(dir.filePath(QStringLiteral("Config/General"))).isFile())
        Fail(output + " is not empty and holds no project (no Config/General): not replaced");
}

// Hidden files beside the game (version-control settings) are no part of it;
// they stay when the game is regenerated.
void KeepHiddenFiles(const QString& from, const QString& to) {
    const QDir dir(from);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(u'.')) continue;
        if (!QFile::copy(dir.filePath(name), to + u'/' + name)) Fail("cannot keep " + dir.filePath(name));
    }
}

} // namespace

QString ScrambleLine(const QString& plain, qint32 number, int offset) {
    if (plain.isEmpty()) return {};
    const QString key = QStringLiteral("qamzplyowhitkrsvbnjcu");
    QString stored(plain.size() + 1, QChar(u' '));
    stored[0] = QChar(32 + offset);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        int c = plain[i].unicode();
        if (c >= 32 && c <= 126) {
            const qint64 shift = qint64(offset + i) * (key[i % 21].unicode() - 32) + number;
            c = int(((c - 32 + shift) % 94 + 94) % 94) + 32;
        }
        stored[plain.size() - i] = QChar(c); // backwards: the last stored character is the first plain one
    }
    return stored;
}

void WriteProject(const Description& d, const QString& folder) {
    const QString root = QDir(folder).absolutePath() + u'/';
    const QString config = root + QStringLiteral("Config/"), frames = root + QStringLiteral("Frames/"),
                  framesData = root + QStringLiteral("FramesData/"), areas = root + QStringLiteral("Areas/"),
                  icons = root + QStringLiteral("Icons/");
    for (const QString& path : {config, frames, framesData, areas, icons}) MakeFolder(path);

    WriteGeneral(config + QStringLiteral("General"), d.project);
    WriteVariables(config + QStringLiteral("Variables"), d);
    if (d.procedures) WriteProcedures(config, *d.procedures, d.project.ProjectName);
    for (const Cursor& cursor : d.cursors) WriteCursor(icons + cursor.picture.file, cursor);

    for (const InventoryItem& item : d.items) WriteItem(areas, item);
    for (const Combination& c : d.combinations) WriteCombination(areas, c);
    if (d.welcomeScheme) WriteWelcomeScheme(root + QStringLiteral("Schemes/"), *d.welcomeScheme);

    for (const Frame& f : d.frames) {
        WriteFrameHeader(frames + f.name + QStringLiteral(".fme"), f);
        WriteHotspotCount(frames + f.name + QStringLiteral(".lks"), f);
        if (f.picture) SavePicture(DrawPicture(*f.picture), frames + f.picture->file);
        if (f.water) WriteWater(frames, f);
        if (!f.texts.empty()) WriteTextBoxes(framesData + f.name + QStringLiteral(".fm1"), f);
        if (f.hotspots.empty()) continue;
        WriteHotspots(framesData + f.name + QStringLiteral(".fm2"), f);
        WriteClickActions(framesData + f.name + QStringLiteral(".fm3"), f);
        if (std::any_of(f.hotspots.begin(), f.hotspots.end(), [](const Hotspot& h) { return !h.itemActions.empty(); }))
            WriteItemActions(framesData + f.name + QStringLiteral(".fm0"), f);
        if (std::any_of(f.hotspots.begin(), f.hotspots.end(), [](const Hotspot& h) { return !h.pickUp.isEmpty(); }))
            WritePickUps(framesData + f.name + QStringLiteral(".fm4"), f);
        for (const Hotspot& h : f.hotspots) {
            if (h.picture) SavePicture(DrawPicture(*h.picture), areas + h.picture->file);
            if (h.animation) WriteBytes(areas + h.animation->file, EncodeAnimatedGif(DrawFrames(h.animation->frames), h.animation->delayMs));
        }
    }
    for (const SoundFile& sound : d.sounds)
        WriteBytes(areas + sound.file, sound.notes.empty() ? EncodeWav(sound.tones) : EncodeMidi(sound.notes));
    for (const VideoFile& video : d.videos)
        WriteBytes(frames + video.file, EncodeMjpegAvi(DrawFrames(video.frames), video.framesPerSecond));
    if (d.discs) PutOnDiscs(d, root);
}

void ReplaceProject(const Description& description, const QString& outputArgument) {
    const QString output = QDir::cleanPath(QFileInfo(outputArgument).absoluteFilePath());
    CheckReplaceable(output);
    const QString parent = QFileInfo(output).absolutePath();
    if (!QDir().mkpath(parent)) Fail("cannot create " + parent);

    // Build beside the output so that the final step is a rename on one disk.
    QTemporaryDir fresh(parent + QStringLiteral("/.") + QFileInfo(output).fileName() + QStringLiteral("-new-XXXXXX"));
    if (!fresh.isValid()) Fail("cannot create a folder in " + parent);
    // A temporary folder is private to its owner; a game folder is not.
    QFile::setPermissions(fresh.path(), QFile::permissions(parent));
    WriteProject(description, fresh.path());
    KeepHiddenFiles(output, fresh.path());

    QTemporaryDir old(parent + QStringLiteral("/.") + QFileInfo(output).fileName() + QStringLiteral("-old-XXXXXX"));
    if (!old.isValid()) Fail("cannot create a folder in " + parent);
    const QString oldPath = old.path() + QStringLiteral("/game");
    const bool hadOutput = QFileInfo::exists(output);
    if (hadOutput && !QDir().rename(output, oldPath)) Fail("cannot move " + output + " aside");
    if (!QDir().rename(fresh.path(), output)) {
        if (hadOutput) QDir().rename(oldPath, output);
        Fail("cannot move the new game to " + output);
    }
    fresh.setAutoRemove(false); // it is the output now; `old` removes the previous game
}

} // namespace storyloom::demo
