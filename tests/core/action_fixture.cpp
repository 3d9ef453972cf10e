/*
 * Implements the click-action test fixture. ActionItems turns action descriptions into the flat
 * item list of an action record file, and two recording service classes log calls into one shared
 * list so their order shows. ActionFixture builds a game with frames "Start" and "Other", installs
 * the core services in front of the probing ones and opens "Start". It then clears what set-up
 * logged, so tests see only their own calls and messages.
 */
#include "core/action_fixture.h"

#include "platform/ui/frame_control.h"
#include "project/project_information.h"
#include "project/record_reader.h"

namespace storyloom::test {

std::vector<RecordValue> ActionItems(const std::vector<ActionDescription>& actions) {
    std::vector<RecordValue> all;
    for (const ActionDescription& a : actions) {
        // Fixed head of each record: the "Action" tag, the key, eight zero placeholders, then the
        // variable, message, disappear, end-game and frame fields, with a zero and an empty string
        // placed between message and disappear.
        std::vector<RecordValue> items = {"Action", a.key, 0, 0, 0, 0, 0, 0, 0, 0,
                                          a.changeVariable, a.variable, a.setFalse, a.setTrue, a.invert,
                                          a.showMessage, a.message, 0, "", a.disappear, a.endGame,
                                          a.goToFrame, a.frame};
        // A name list is written as its count followed by the names; an empty list is a single 0.
        auto names = [&](const QStringList& list) {
            items.push_back(int(list.size()));
            for (const QString& name : list) items.push_back(name);
        };
        // The optional groups in file order. Only the first a.groups of them are written; groups =
        // 3, for example, writes the video, sound and go-back groups and nothing after.
        const std::vector<std::function<void()>> groups = {
            [&] {
                items.insert(items.end(), {a.restartSound, a.stopAllSounds, a.video, a.videoFile, a.videoNatural,
                                           a.videoInCutScene, a.videoRect[0], a.videoRect[1], a.videoRect[2],
                                           a.videoRect[3]});
            },
            [&] { items.insert(items.end(), {a.stopSecondSound, a.playSound, a.sound, a.playSecondSound, a.secondSound}); },
            [&] { items.insert(items.end(), {0, 0, 0, a.goBack}); },
            [&] { items.insert(items.end(), {0, 0, 0, a.inFrame}); },
            [&] {
                items.insert(items.end(), {0, 0, 0, a.changeLists});
                names(a.toFalse);
                names(a.toTrue);
                names(a.inverted);
            },
            [&] { items.push_back(a.soundLoops); },
            [&] { items.insert(items.end(), {a.transition, a.transitionMs}); },
            [&] { items.insert(items.end(), {a.scriptEnabled, a.script}); },
            [&] { items.push_back(a.transitionNumber); },
            [&] {
                // Channel group: six zeros, the fade time, a zero, the values per row, then the
                // row count, followed by each row's values exactly as given.
                items.insert(items.end(), {0, 0, 0, 0, 0, 0, a.fadeMs, 0, a.valuesPerRow, int(a.channelRows.size())});
                for (const auto& row : a.channelRows) items.insert(items.end(), row.begin(), row.end());
            },
            [&] { items.insert(items.end(), {a.pickItem, a.item}); },
        };
        // Bounded by both a.groups and the eleven groups, so a larger a.groups still writes every
        // group once.
        for (int k = 0; k < a.groups && k < int(groups.size()); ++k) groups[k]();
        // Only shortens the record; a cutAfter at or beyond its length leaves it whole.
        if (a.cutAfter && *a.cutAfter < int(items.size())) items.resize(*a.cutAfter, RecordValue(0));
        // Added after the cut, so even a truncated record ends with the separator.
        items.push_back("----- SEPARATOR -----");
        all.insert(all.end(), items.begin(), items.end());
    }
    return all;
}

void RecordingActionServices::PlaySoundChannels(RecordReader& file) {
    // Reading the item also moves the reader past it.
    calls_ << "PlaySoundChannels from " + file.ReadItem().text;
}

void ProbeServices::NoteMessage() {
    // Logs only once the game pointer is set and only while the in-frame message box is visible.
    if (game && game->FrameMessageBox->Visible()) calls << "message up";
}

void ProbeServices::PlayMovieWithStop(const FrameVideo& video) {
    NoteMessage();
    RecordingServices::PlayMovieWithStop(video);
}

void ProbeServices::TransitionStep1(qint16 number) {
    NoteMessage();
    RecordingServices::TransitionStep1(number);
}

void ProbeServices::ResetTimedEvents() {
    NoteMessage();
    RecordingServices::ResetTimedEvents();
}

// game refers into g, so g must be built first; actions is given services.calls, so both service
// objects record into one list.
ActionFixture::ActionFixture() : game(*g.game), actions(services.calls) {
    ProjectInfo().RunInWindow = false;
    services.game = &game;
    core = &CoreServices::Install(game, &services);
    WriteFrameWithHotspots("Start", 3);
    WriteFrameWithHotspots("Other", 1);
    game.ResetAll();
    game.OpenFrame("Start", false, 0, 0);
    // Drops the calls and dialog texts left by opening the frame.
    services.calls.clear();
    g.Messages();
}

void ActionFixture::WriteClickActions(const std::vector<ActionDescription>& actions, const char* file) {
    g.project.Write(file, ActionItems(actions));
}

void ActionFixture::WriteFrameWithHotspots(const QString& name, int hotspots) {
    g.WriteFrame(name, {});
    std::vector<HotspotDescription> rectangles;
    // Hotspot i starts at 150 * (i - 1) and is 150 wide; three hotspots start at 0, 150 and 300.
    for (int i = 1; i <= hotspots; ++i) rectangles.push_back({.number = i, .left = 150 * (i - 1), .top = 0, .width = 150, .height = 150});
    g.project.Write("FramesData/" + name + ".fm2", HotspotItems(rectangles));
}

QStringList ActionFixture::Calls(const QStringList& names) {
    // With no names every call is returned; either way the whole log is cleared afterwards.
    const QStringList picked = names.isEmpty() ? services.calls : services.Only(names);
    services.calls.clear();
    return picked;
}

} // namespace storyloom::test
