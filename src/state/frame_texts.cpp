/*
 * Builds a frame's text boxes from its record file, one new element of the Text control array per
 * record, and unloads them again. ReadValue reads each value under a guard, so one bad value
 * neither ends the record nor shifts the values after it.
 */
#include "state/frame_texts.h"

#include "core/game_flags.h"
#include "platform/file_lookup.h"
#include "platform/ui/label_control.h"
#include "project/error_report.h"
#include "project/procedure_guard.h"
#include "project/project_paths.h"
#include "project/record_reader.h"

#include <optional>

namespace storyloom {

namespace {

// One value of a record: a value that cannot be read is passed over (its
// item consumed, so that the values after it stay in their places) and the
// property keeps what it had.
template <typename Read, typename Apply>
void ReadValue(RecordReader& reader, Read read, Apply apply) {
    // At the end of the file the property just keeps its value, so a record cut short still gives
    // a box.
    if (reader.AtEnd()) return;
    // If reading or applying throws, one item is skipped, also under a guard, and nothing is
    // reported.
    const bool done = RunGuarded([&] { apply(read()); }, [](const RuntimeError&) {});
    if (!done) RunGuarded([&] { reader.SkipItem(); }, [](const RuntimeError&) {});
}

} // namespace

// Unloads downward to 1, each element under its own guard, so one failure does not keep the
// others.
void ResetFrameTexts(ControlArray<LabelControl>& Text) {
    for (int index = Text.UBound(); index >= 1; --index)
        RunGuarded([&] { Text.Unload(index); }, [](const RuntimeError&) {});
}

void LoadFrameTexts(ControlArray<LabelControl>& Text, const QString& frame, qint16& MergedTextIndex,
                    bool bringToFront) {
    QString path;
    const bool found = RunGuarded(
        [&] {
            // The merged texts, where there are any, stand for the frame's own.
            const QString base = ProjectPaths().FramesDataPath + frame;
            for (const QString& extension : {QStringLiteral(".mr1"), QStringLiteral(".fm1")})
                if (FileExists(base + extension)) {
                    path = base + extension;
                    break;
                }
        },
        [](const RuntimeError& error) {
            if (!GameFlags().GameStopped) ReportErrorWithDescription(QStringLiteral(" Error loading TextBoxes. "), error);
        });
    // Without a file MergedTextIndex stays untouched; with one it starts at 1.
    if (!found || path.isEmpty()) return;
    MergedTextIndex = 1;

    std::optional<RecordReader> opened;
    if (!RunGuarded([&] { opened.emplace(RecordReader::Open(path)); }, [](const RuntimeError&) {})) return;
    RecordReader& r = *opened;
    int record = 0;
    while (!r.AtEnd()) {
        // A stopped game ends loading between records, keeping the boxes made so far.
        if (GameFlags().GameStopped) return;
        ++record;
        // With only the template (upper bound 0), the first record gives element 1.
        const int index = Text.UBound() + 1;
        ReadValue(r, [&] { r.SkipItem(); return 0; }, [](int) {});
        ReadValue(r, [&] { return r.ReadInteger(); }, [&](qint16 number) {
            // Only the first record after record 1 that holds 1 counts: with boxes at indexes 1 to
            // 3 and the value 1 in records 1 and 3, MergedTextIndex becomes 3.
            if (number == 1 && record != 1 && MergedTextIndex == 1) MergedTextIndex = qint16(index);
        });
        for (int i = 0; i < 8; ++i) ReadValue(r, [&] { r.SkipItem(); return 0; }, [](int) {});

        // If Load fails, box stays null and the values below are still read and dropped, so the
        // next record starts at its first item.
        LabelControl* box = nullptr;
        RunGuarded(
            [&] {
                box = &Text.Load(index);
                box->SetVisible(false);
                box->SetAutoSize(true);
            },
            [](const RuntimeError&) {});
        auto apply = [&](auto change) {
            return [&, change](auto value) {
                if (box) change(*box, value);
            };
        };
        // Copies the whole font, changes one field and sets the font back.
        auto font = [&](auto change) {
            return apply([change](LabelControl& label, auto value) {
                ControlFont labelFont = label.Font();
                change(labelFont, value);
                label.SetFont(labelFont);
            });
        };
        ReadValue(r, [&] { return r.ReadString(); }, apply([](LabelControl& l, const QString& v) { l.SetCaption(v); }));
        ReadValue(r, [&] { return r.ReadDouble(); }, apply([](LabelControl& l, double v) { l.SetLeft(v); }));
        ReadValue(r, [&] { return r.ReadDouble(); }, apply([](LabelControl& l, double v) { l.SetTop(v); }));
        ReadValue(r, [&] { return r.ReadBoolean(); }, font([](ControlFont& f, bool v) { f.bold = v; }));
        ReadValue(r, [&] { return r.ReadBoolean(); }, font([](ControlFont& f, bool v) { f.italic = v; }));
        ReadValue(r, [&] { return r.ReadString(); }, font([](ControlFont& f, const QString& v) {
            f.name = v.isEmpty() ? QStringLiteral("Arial") : v;
        }));
        ReadValue(r, [&] { return r.ReadDouble(); }, font([](ControlFont& f, double v) {
            // A size outside (0, 2160] throws, so ReadValue's guard leaves the size as it was.
            if (v <= 0 || v > 2160) throw RuntimeError(RuntimeError::InvalidPropertyValue);
            f.size = v;
        }));
        ReadValue(r, [&] { return r.ReadBoolean(); }, font([](ControlFont& f, bool v) { f.strikethru = v; }));
        ReadValue(r, [&] { return r.ReadBoolean(); }, font([](ControlFont& f, bool v) { f.underline = v; }));
        ReadValue(r, [&] { return r.ReadLong(); },
                  apply([](LabelControl& l, qint32 v) { l.SetForeColor(VbColor(quint32(v))); }));
        // Shown only once all its values are set.
        if (box) {
            box->SetVisible(true);
            if (bringToFront) box->ZOrder(0);
        }
        ReadValue(r, [&] { r.SkipItem(); return 0; }, [](int) {});
    }
}

} // namespace storyloom
