/*
 * Builds the flat item lists of frame, hotspot and text records, and filters the recorded service
 * calls by name. It points the project paths and settings at a fixture project. GameFixture owns a
 * Game from construction to destruction and clears the picture cache when it is destroyed.
 * Messages drains the dialog texts shown so far.
 */
#include "core/game_fixture.h"

#include "platform/ui/picture_cache.h"
#include "project/project_information.h"
#include "project/project_paths.h"

namespace storyloom::test {

std::vector<RecordValue> FrameItems(const FrameDescription& s) {
    // Ten fixed items ending in a zero; the optional groups follow.
    std::vector<RecordValue> items = {s.kind, s.value, s.tiled, s.restartSound, s.sound, s.timer, s.timerSeconds,
                                      s.timerTarget, s.video, 0};
    // Eight groups in file order; only the first s.groups of them are written, which the frame
    // reading tests vary from 0 to 8.
    const std::vector<std::function<void()>> groups = {
        [&] { items.insert(items.end(), {s.stopAllSounds, s.stopSecondSound, s.secondSound}); },
        [&] {
            items.insert(items.end(), {0, 0, 0, s.videoNatural, s.videoInCutScene, s.videoRect[0], s.videoRect[1],
                                       s.videoRect[2], s.videoRect[3]});
        },
        [&] { items.push_back(s.soundLoops); },
        [&] { items.insert(items.end(), {s.timerWithTransition, s.timerTransitionDuration}); },
        [&] { items.push_back(s.timerTransitionNumber); },
        [&] { items.insert(items.end(), {s.scriptEnabled, s.script}); },
        [&] {
            // Values per row is fixed at 5 here, unlike ActionItems, which takes it from the
            // description.
            items.insert(items.end(), {0, 0, 0, 0, 0, 0, s.fadeMs, 0, 5, int(s.channelRows.size())});
            for (const auto& row : s.channelRows) items.insert(items.end(), row.begin(), row.end());
        },
        [&] { items.push_back(s.videoBefore); },
    };
    for (int g = 0; g < s.groups && g < int(groups.size()); ++g) groups[g]();
    return items;
}

std::vector<RecordValue> HotspotItems(const std::vector<HotspotDescription>& hotspots) {
    std::vector<RecordValue> items;
    for (const HotspotDescription& h : hotspots) {
        // Tag, number, eight zeros, the rectangle, the picture and pointer fields, the conditions
        // flag, then the count of names that must be false.
        items.insert(items.end(), {"Hotspot", h.number, 0, 0, 0, 0, 0, 0, 0, 0, h.left, h.top, h.width, h.height,
                                   h.animated, h.hasPicture, h.picture, h.stretch, h.pointer, h.conditions,
                                   int(h.mustBeFalse.size())});
        for (const QString& name : h.mustBeFalse) items.push_back(name);
        items.push_back(int(h.mustBeTrue.size()));
        for (const QString& name : h.mustBeTrue) items.push_back(name);
        // Speed is written only when set, so without it the record ends after the must-be-true
        // names.
        if (h.speed) items.push_back(*h.speed);
        items.push_back(QString("----- SEPARATOR -----"));
    }
    return items;
}

std::vector<RecordValue> TextItems(const std::vector<TextDescription>& texts) {
    std::vector<RecordValue> items;
    for (const TextDescription& t : texts)
        items.insert(items.end(), {"Text", t.number, 0, 0, 0, 0, 0, 0, 0, 0, t.caption, t.left, t.top, t.bold,
                                   t.italic, t.font, t.size, t.strike, t.underline, t.colour, "End"});
    return items;
}

// A call matches a name when it equals it or begins with it plus a space, so "Stop" picks "Stop 3"
// but not "StopMovie"; each call is taken once, in log order.
QStringList RecordingServices::Only(const QStringList& names) const {
    QStringList picked;
    for (const QString& call : calls)
        for (const QString& name : names)
            if (call == name || call.startsWith(name + " ")) {
                picked << call;
                break;
            }
    return picked;
}

void UseTestProject(const FixtureProject& project) {
    SetProjectPaths(project.Path());
    ProjectInformation& info = ProjectInfo();
    info.GameTitle = "Test";
    info.StartFrame = "Start";
    info.GameWidth = 40;
    info.GameHeight = 30;
    // The test project plays in a window by default; ActionFixture and DisplayFixture switch to
    // full screen after this runs.
    info.RunInWindow = true;
    PictureCache::Instance().Clear();
}

GameFixture::GameFixture() {
    UseTestProject(project);
    game = new Game(&services);
    game->ResetAll();
    // Drops the calls made by ResetAll so tests start with an empty log.
    services.calls.clear();
}

GameFixture::~GameFixture() {
    delete game;
    PictureCache::Instance().Clear();
}

QStringList GameFixture::Messages() {
    // Clearing after reading means each call reports only dialogs shown since the previous call.
    QStringList texts = state.dialogs.Texts();
    state.dialogs.Clear();
    return texts;
}

} // namespace storyloom::test
