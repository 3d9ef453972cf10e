// Hotspots: the clickable regions of a frame, one Area element per record of
// the frame's hotspot file, shown or hidden by the Disappear list and by
// conditions on project variables.
#include "core/game.h"
#include "core/game_flags.h"
#include "media/animated_pictures.h"
#include "platform/file_lookup.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/picture_cache.h"
#include "project/error_report.h"
#include "project/locate_project_file.h"
#include "project/numeric_text.h"
#include "project/procedure_guard.h"
#include "project/project_paths.h"
#include "project/record_reader.h"

#include <QCoreApplication>

namespace storyloom {

namespace {

// Per-hotspot files keep one record per hotspot, each ending in the separator.
void SkipToEndOfRecord(RecordReader& reader) {
    // Every item is read as text, whatever its type, and the separator itself is consumed, so the
    // reader then stands at the first item of the next record.
    while (reader.ReadString() != kRecordSeparator) {
    }
}

// A list is stored as a count followed by that many strings; a count of zero or less gives an
// empty list.
QStringList ReadNames(RecordReader& reader) {
    const int count = reader.ReadInteger();
    QStringList names;
    for (int i = 0; i < count; ++i) names.append(reader.ReadString());
    return names;
}

// Controls keep their rectangle 2 pixels inside the one the author drew, so
// that neighbouring hotspots never overlap.
constexpr double kShrinkTwips = 30;

// The items of one hotspot record that LoadAreas keeps; items it skips are not stored, and an item
// that could not be read keeps its default.
struct HotspotRecord {
    qint16 number = 0;
    double left = 0, top = 0, width = 0, height = 0;
    double animated = 0;
    bool hasPicture = false;
    QString picture;
    double stretch = 0;
    QString pointer;
    double speed = 0;
};

} // namespace

// A ".mr2" file is taken before a ".fm2" file. When neither exists the result is empty, and
// LoadAreas and ShowOrNotShowAreas then do nothing.
QString Game::HotspotFile() const {
    const QString base = ProjectPaths().FramesDataPath + CurrentFrameName;
    if (FileExists(base + QStringLiteral(".mr2"))) return base + QStringLiteral(".mr2");
    if (FileExists(base + QStringLiteral(".fm2"))) return base + QStringLiteral(".fm2");
    return {};
}

// "default" is matched in any letter case. An empty name or "default" gives the services' default
// pointer; any other name becomes a custom pointer whose icon is loaded from the icons folder.
void Game::ApplyPointer(VisualControl& control, const QString& pointerFile) {
    if (!pointerFile.isEmpty() && pointerFile.toLower() != QStringLiteral("default")) {
        control.SetMousePointer(kPointerCustom);
        control.SetMouseIcon(
            PictureCache::Instance().Load(NativePath(LocateProjectFile(ProjectPaths().IconsPath + pointerFile))));
    } else {
        services_->ApplyDefaultPointer(control);
    }
}

// Each array is emptied from its highest index down to 1, so element 0 stays. Each loop runs as
// its own step, so a failure in one does not keep the next from running. The map is cleared so
// that ShowOrNotShowAreas cannot reach boxes of the previous frame.
void Game::ResetFrameAreas() {
    RunStepsIgnoringErrors({[this] {
        while (Area->UBound() >= 1) Area->Unload(Area->UBound());
    }});
    RunStepsIgnoringErrors({[this] {
        while (AniGif->UBound() >= 1) {
            const int k = AniGif->UBound();
            if (FrameControl* box = AniGifBox->Find(k)) box->SetVisible(false);
            AniGif->Unload(k);
        }
    }});
    RunStepsIgnoringErrors({[this] {
        while (AniGifBox->UBound() >= 1) AniGifBox->Unload(AniGifBox->UBound());
    }});
    areaAniGif_.clear();
}

void Game::LoadAreas() {
    const QString path = HotspotFile();
    if (path.isEmpty()) return;
    // n is the position of the record in the file, counted from 1. It is the index of the Area
    // element and the number given in error messages.
    int n = 0;
    // This becomes the position of the first record after the first whose number is 1. For records
    // numbered 1, 2, 3, 1, 2 it becomes 4; later records numbered 1 no longer change it.
    MergedHotspotIndex = 1;
    // Runs one step and reports its error unless the game has stopped; it returns whether the step
    // finished.
    auto step = [&](const std::function<void()>& body) {
        return RunGuarded(body, [&](const RuntimeError& error) {
            if (!GameFlags().GameStopped)
                ReportErrorWithDescription(QStringLiteral(" Unable to load hotspot #%1. ").arg(n), error);
        });
    };
    std::optional<RecordReader> reader;
    if (!step([&] { reader.emplace(RecordReader::Open(path)); })) return;

    while (!reader->AtEnd() && !GameFlags().GameStopped) {
        ++n;
        HotspotRecord h;
        const bool recordRead = step([&] {
            // Item 1 is skipped and item 2 is the hotspot number; items 3 to 10 come next and are
            // skipped.
            reader->SkipItem();
            h.number = reader->ReadInteger();
            if (h.number == 1 && n != 1 && MergedHotspotIndex == 1) MergedHotspotIndex = qint16(n);
            reader->SkipItems(8);
            h.left = reader->ReadDouble();
            h.top = reader->ReadDouble();
            h.width = reader->ReadDouble();
            h.height = reader->ReadDouble();
            h.animated = reader->ReadDouble();
            h.hasPicture = reader->ReadBoolean();
            h.picture = reader->ReadString();
            h.stretch = reader->ReadDouble();
            h.pointer = reader->ReadString();
            // Item 20 and the two name lists are the visibility condition that ShowOrNotShowAreas
            // reads; here they are only passed over.
            reader->ReadDouble();
            ReadNames(*reader);
            ReadNames(*reader);
            // The speed, item 21, is read only when an item is left before the separator.
            if (!reader->NextIsSeparator()) h.speed = Val(reader->ReadString());
            SkipToEndOfRecord(*reader);
        });
        // After a failed read, the reader skips to the next record. If even that fails, it is
        // replaced by one over empty text, which leaves nothing more to read.
        if (!recordRead) {
            // Go on with the next record; this hotspot is made from what was read.
            if (!RunGuarded([&] { SkipToEndOfRecord(*reader); }, [](const RuntimeError&) {})) {
                reader.emplace(RecordReader::FromText(QString()));
            }
        }

        // An animated hotspot still loads a hidden 15 by 15 Area element with no picture, so that
        // element n stays matched to record n. The animation itself is a separate GIF whose index
        // k is kept in areaAniGif_; its box gets the pointer only when k is at least 1.
        if (h.hasPicture && h.animated != 0) {
            step([&] {
                ImageControl& area = Area->Load(n);
                area.SetVisible(false);
                area.SetPicture(Picture());
                area.Move(0, 0, 15, 15);
            });
            step([&] {
                const QString file = LocateProjectFile(ProjectPaths().AreasPath + h.picture);
                const qint16 k = animatedPictures->AniGifNewWithIndex(qint16(n), file, qint16(h.left + kShrinkTwips),
                                                                      qint16(h.top + kShrinkTwips), qint16(h.speed));
                areaAniGif_[n] = k;
                if (k >= 1) ApplyPointer(AniGifBox->Item(k), h.pointer);
            });
            continue;
        }
        if (GameFlags().GameStopped) break;
        // If the element cannot be loaded, every later step for this hotspot is skipped.
        if (!step([&] { Area->Load(n); })) continue;
        step([&] {
            ImageControl& area = Area->Item(n);
            // The picture is stretched only when item 18 is exactly 1.
            area.SetStretch(h.stretch == 1);
            // The rectangle loses 30 twips on each side, with a floor of 1. A width of 600 becomes
            // 540; a width of 50 would be -10 and becomes 1.
            area.Move(h.left + kShrinkTwips, h.top + kShrinkTwips, std::max(1.0, h.width - 2 * kShrinkTwips),
                      std::max(1.0, h.height - 2 * kShrinkTwips));
        });
        step([&] {
            ImageControl& area = Area->Item(n);
            if (!h.hasPicture) {
                area.SetPicture(Picture());
                return;
            }
            const Picture picture = PictureCache::Instance().Load(
                NativePath(LocateProjectFile(ProjectPaths().AreasPath + h.picture)));
            // Not stretched, the hotspot takes the size of its picture.
            area.SetPicture(picture);
        });
        if (GameFlags().GameStopped) break;
        step([&] { ApplyPointer(Area->Item(n), h.pointer); });
        step([&] { Area->Item(n).ZOrder(0); });
    }
}

void Game::ShowOrNotShowAreas() {
    const QString path = HotspotFile();
    if (path.isEmpty()) return;
    RunProcedure({QStringLiteral(" Unable to set hotspots visibility. "), true, true}, [&] {
        RecordReader reader = RecordReader::Open(path);
        // i follows the record positions, as n does in LoadAreas, so Area->Item(i) is the element
        // made from this record.
        int i = 0;
        while (!reader.AtEnd()) {
            if (GameFlags().GameStopped) return;
            ++i;
            // Items 1 to 10 are skipped. When the Disappear list names this frame with position i,
            // the hotspot is hidden and its condition is not read.
            reader.SkipItems(10);
            bool visible = true;
            for (const auto& pair : variables.Disappear) {
                if (pair->Name() == CurrentFrameName && pair->Value() == i) {
                    visible = false;
                    break;
                }
            }
            if (visible) {
                // Items 11 to 19 are skipped. A nonzero item 20 turns on the variable condition.
                reader.SkipItems(9);
                if (reader.ReadDouble() != 0) {
                    // Reads one list. Each named variable must hold the wanted value, and a
                    // variable that does not exist counts as holding it.
                    auto holds = [&](qint16 wanted) {
                        const int count = reader.ReadInteger();
                        for (int k = 0; k < count; ++k) {
                            const qint16 v = variables.GetVariableValue(reader.ReadString());
                            if (v != wanted && v != ProjectVariables::kMissingVariable) return false;
                        }
                        return true;
                    };
                    // The first list holds variables that must be 0 and the second those that must
                    // be 1. When the first fails, the second is left unread; the skip to the end
                    // of the record below passes over it.
                    visible = holds(0) && holds(1);
                }
            }
            // The reader may stop anywhere inside the record, so the rest of the record is
            // skipped. When only the separator is left, that separator is read.
            if (reader.NextIsSeparator())
                reader.ReadString();
            else
                SkipToEndOfRecord(reader);

            Area->Item(i).SetVisible(visible);
            const auto linked = areaAniGif_.find(i);
            if (linked != areaAniGif_.end() && linked->second >= 1) {
                const int k = linked->second;
                RunStepsIgnoringErrors({[&] {
                    FrameControl& box = AniGifBox->Item(k);
                    // Hiding an animation stops it. Showing it again calls Stop before Play, and
                    // processEvents after each call lets pending events be handled before the next
                    // call.
                    if (box.Visible() && !visible) {
                        AniGif->Item(k).Stop();
                        QCoreApplication::processEvents();
                    } else if (!box.Visible() && visible) {
                        AniGif->Item(k).Stop();
                        QCoreApplication::processEvents();
                        AniGif->Item(k).Play();
                        QCoreApplication::processEvents();
                    }
                    AniGifBox->Item(k).SetVisible(visible);
                }});
            }
        }
    });
}

} // namespace storyloom
