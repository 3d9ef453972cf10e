// Hotspot actions: what a click on a hotspot, or an inventory item dropped on
// it, does. The action record is read from the start for every run and
// carried out in a fixed order (variables, disappearing, items, script,
// sounds, video, message, frame change) that games rely on: a script sees
// the variables already changed, a message shows over the new video's last
// frame, and the frame change comes last so that nothing of the old frame
// runs after it.
#include "core/hotspot_actions.h"

#include "core/click_handling.h"
#include "core/game.h"
#include "core/game_flags.h"
#include "core/game_menus.h"
#include "core/game_video.h"
#include "platform/file_lookup.h"
#include "platform/ui/image_control.h"
#include "platform/ui/picture_box_control.h"
#include "project/error_report.h"
#include "project/locate_project_file.h"
#include "project/procedure_guard.h"
#include "project/project_paths.h"
#include "project/record_reader.h"
#include "state/frame_message.h"

#include <optional>

namespace storyloom {

namespace {

// Read anew on every call, so a stop that arrives partway through an action is seen at the next
// check.
bool Stopped() { return GameFlags().GameStopped; }

// The number an item of no fixed type stands for when it is compared with
// 0: nothing (or an empty string) is 0, #TRUE# is -1, text must be a number.
double NumberOf(const RecordItem& item) {
    // Examples: " 3.5 " gives 3.5, "True" gives -1, "#NULL#" gives 0, and "abc" or any other #...#
    // item throws TypeMismatch.
    switch (item.form) {
    case RecordItem::Form::Empty: return 0;
    case RecordItem::Form::Hash: {
        const QString upper = item.text.toUpper();
        if (upper == QStringLiteral("#TRUE#")) return -1;
        if (upper == QStringLiteral("#FALSE#") || upper == QStringLiteral("#NULL#")) return 0;
        throw RuntimeError(RuntimeError::TypeMismatch);
    }
    case RecordItem::Form::Quoted:
    case RecordItem::Form::Plain: {
        const QString text = item.text.trimmed();
        if (text.isEmpty()) return 0;
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return -1;
        if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return 0;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok) throw RuntimeError(RuntimeError::TypeMismatch);
        return value;
    }
    }
    // Reached only for a form outside the listed ones.
    return 0;
}

// Any nonzero value counts as set, so both -1 and 1 set the flag, while an empty item or "0"
// clears it.
bool ReadFlag(RecordReader& reader) { return NumberOf(reader.ReadItem()) != 0; }

// An item of no fixed type read as text: Booleans as the run-time names them.
QString ReadText(RecordReader& reader) {
    const RecordItem item = reader.ReadItem();
    // Only these two hash forms are renamed; #NULL# and every other item come back as their raw
    // text.
    if (item.form == RecordItem::Form::Hash) {
        const QString upper = item.text.toUpper();
        if (upper == QStringLiteral("#TRUE#")) return QStringLiteral("True");
        if (upper == QStringLiteral("#FALSE#")) return QStringLiteral("False");
    }
    return item.text;
}

// Per-hotspot files keep one record per hotspot, each ending in the separator.
void SkipToEndOfRecord(RecordReader& reader) {
    for (;;) {
        const RecordItem item = reader.ReadItem();
        // Only a quoted item ends the record, so a plain item with the separator's text is skipped
        // like any other.
        if (item.form == RecordItem::Form::Quoted && item.text == kRecordSeparator) return;
    }
}

QString ActionFailure(qint16 AreaIndex) {
    return QStringLiteral(" Unable to make the action associated with the hotspot #") + QString::number(AreaIndex) +
           QStringLiteral(". ");
}

// The ".fm5" block of the hotspot: an older way of giving a hotspot its sounds.
void PlayHotspotSoundBlock(Game& game, qint16 AreaIndex) {
    // Without the .fm5 file the hotspot simply has no block sounds.
    const QString path = ProjectPaths().FramesDataPath + game.CurrentFrameName + QStringLiteral(".fm5");
    if (!FileExists(path)) return;
    RecordReader reader = RecordReader::Open(path);
    while (!reader.AtEnd()) {
        reader.SkipItem();
        // Each record opens with one unused item and then the hotspot number; only the first
        // matching record plays, with the reader handed on at its channel settings.
        if (reader.ReadInteger() == AreaIndex) {
            reader.SkipItems(8);
            ActionServices::Current().PlaySoundChannels(reader);
            return;
        }
        SkipToEndOfRecord(reader);
    }
}

} // namespace

// The head lives in a function-local static, so it exists before any link is installed; its own
// calls are the end of the chain.
ActionServices& ActionServices::Current() {
    static ActionServices head;
    return head;
}

// Links are not owned and are called in the order they were installed.
void ActionServices::Install(ActionServices* link) {
    ActionServices* last = &Current();
    while (last->next_) last = last->next_;
    last->next_ = link;
}

// A destroyed link splices its predecessor to its successor; the head itself is never unlinked,
// and a link that was never installed changes nothing.
ActionServices::~ActionServices() {
    if (this == &Current()) return;
    for (ActionServices* link = &Current(); link; link = link->next_) {
        if (link->next_ == this) {
            link->next_ = next_;
            return;
        }
    }
}

double RecordItemNumber(const RecordItem& item) { return NumberOf(item); }

// Example: hotspot 3 and item "Key" give "3_Key.drg"; MakeAction compares it in lower case.
QString ItemActionKey(qint16 AreaIndex, const QString& itemName) {
    return QString::number(AreaIndex) + QStringLiteral("_") + itemName + QStringLiteral(".drg");
}

// Effects run while the groups are read, before the action's script, sounds or video, so a read
// that throws midway leaves the earlier effects done. Each effect is called only when set.
void ReadActionGroups(RecordReader& r, HotspotAction& a, const ActionReadEffects& fx) {
    // Each optional group is there only when the editor that wrote the
    // record knew it; a record may end before any of them.
    auto more = [&r] { return !r.NextIsSeparator(); };

    if (!more()) return;
    a.restartHotspotSound = r.ReadInteger();
    if (a.restartHotspotSound != 0 && fx.stopHotspotChannel) fx.stopHotspotChannel();
    a.stopAllSounds = r.ReadInteger();
    if (a.stopAllSounds != 0 && fx.stopAllSounds) fx.stopAllSounds();
    a.playVideo = r.ReadInteger();
    a.videoFile = r.ReadString();
    a.videoNaturalSize = r.ReadBoolean();
    a.videoInCutSceneArea = r.ReadBoolean();
    // Left, top, width, height, in that order, as StartGameVideo receives them.
    for (qint16& value : a.videoRect) value = r.ReadInteger();

    if (!more()) return;
    a.stopSecondSound = ReadFlag(r);
    a.playHotspotSound = ReadFlag(r);
    a.hotspotSound = ReadText(r);
    a.playSecondSound = ReadFlag(r);
    a.secondSound = ReadText(r);

    if (!more()) return;
    r.SkipItems(3);
    a.goBack = ReadFlag(r);

    if (!more()) return;
    r.SkipItems(3);
    a.messageInFrame = ReadFlag(r);

    if (!more()) return;
    r.SkipItems(3);
    a.changeLists = r.ReadInteger();
    // The three lists set 0, set 1 and invert, as the setFalse, setTrue and invert flags do. Names
    // are kept in a.lists even when changeLists is 0; empty names are kept but never applied.
    static constexpr qint16 kListValue[3] = {0, 1, ProjectVariables::kInvert};
    for (int list = 0; list < 3; ++list) {
        const int count = r.ReadInteger();
        for (int k = 0; k < count; ++k) {
            const QString name = r.ReadString();
            a.lists[list] << name;
            if (a.changeLists != 0 && !name.isEmpty() && fx.changeVariable) fx.changeVariable(name, kListValue[list]);
        }
    }

    if (!more()) return;
    a.hotspotSoundLoops = r.ReadBoolean();

    if (!more()) return;
    // Only exactly 1 selects a transition: an item of #TRUE# reads as -1 and leaves it off.
    a.withTransition = NumberOf(r.ReadItem()) == 1;
    a.transitionMs = r.ReadDouble();

    if (!more()) return;
    a.scriptEnabled = r.ReadBoolean();
    a.script = PipesToQuotes(ReadText(r));

    if (!more()) return;
    a.transitionNumber = r.ReadInteger();

    if (!more()) return;
    // The fade is stored in milliseconds and passed on in seconds: 1500 becomes 1.5. An empty item
    // gives 0.
    r.SkipItems(6);
    a.fadeMs = NumberOf(r.ReadItem());
    if (fx.fadeDuration) fx.fadeDuration(a.fadeMs / 1000);
    // Read only to move past it.
    r.ReadInteger();
    a.valuesPerRow = r.ReadInteger();
    a.channelRows = r.ReadInteger();
    // A row count over seven throws after rows 1 to 7 are already stored; the error ends the whole
    // action and is reported by MakeAction's handler.
    if (a.valuesPerRow <= 5) {
        ChannelSettings row;
        for (int channel = 1; channel <= a.channelRows; ++channel) {
            // There are seven channels; the rows before the eighth stay stored.
            if (channel > 7) throw RuntimeError(RuntimeError::SubscriptOutOfRange);
            row = ReadChannelSettings(r, a.valuesPerRow, row);
            if (fx.channelRow) fx.channelRow(channel, row);
        }
    } else if (a.channelRows > 0) {
        // Rows wider than a channel has settings are not used; skipping them
        // keeps the items after them where they belong.
        r.SkipItems(a.valuesPerRow * a.channelRows);
    }

    if (!more()) return;
    a.pickItem = r.ReadBoolean();
    a.itemName = r.ReadString();
    if (a.pickItem && fx.pickItem) fx.pickItem(a.itemName);
}

// Returns kActionDone unless the game ends (kActionEndsGame) or another frame opens
// (kActionOpenedFrame); every early return keeps the value set so far. A RuntimeError ends the
// steps at once and is reported only while the game is not stopped.
qint16 MakeAction(Game& game, qint16 AreaIndex, qint16 ObjectIndex) {
    qint16 r = kActionDone;
    GameServices& services = game.Services();
    ActionServices& actions = ActionServices::Current();

    RunGuarded(
        [&] {
            // StopMovie ends any wait in WaitWhileGameVideoPlays, and GameStopped is cleared so
            // the steps below can run.
            game.StopMovie = true;
            GameFlags().InterruptRequested = true;
            GameFlags().GameStopped = false;

            const ProjectPathValues& paths = ProjectPaths();
            const QString base = paths.FramesDataPath + game.CurrentFrameName;
            std::optional<RecordReader> reader;
            HotspotAction a;

            // Find the record: item actions by their key, clicks by position.
            if (ObjectIndex != 0) {
                const QString path = base + QStringLiteral(".fm0");
                if (!FileExists(path)) return;
                reader.emplace(RecordReader::Open(path));
                const QString wanted = ItemActionKey(AreaIndex, actions.ItemTag(ObjectIndex)).toLower();
                for (;;) {
                    if (Stopped() || reader->AtEnd()) return;
                    reader->SkipItem();
                    a.key = ReadText(*reader);
                    if (a.key.toLower() == wanted) break;
                    SkipToEndOfRecord(*reader);
                }
                reader->SkipItems(8);
            } else {
                // A click takes record number AreaIndex, counting from 1, from the .mr3 file or
                // else the .fm3 file: hotspot 3 skips two records.
                QString path = base + QStringLiteral(".mr3");
                if (!FileExists(path)) path = base + QStringLiteral(".fm3");
                if (!FileExists(path)) return;
                reader.emplace(RecordReader::Open(path));
                for (int k = 1; k < AreaIndex; ++k) {
                    if (reader->AtEnd()) return;
                    SkipToEndOfRecord(*reader);
                }
                if (reader->AtEnd()) return;
                reader->SkipItem();
                a.key = ReadText(*reader);
                // Both paths leave the reader at the variables group, past the key and eight
                // unused items.
                reader->SkipItems(8);
            }

            // Variables.
            a.changeVariable = reader->ReadInteger();
            a.variableName = reader->ReadString();
            a.setFalse = ReadFlag(*reader);
            a.setTrue = ReadFlag(*reader);
            a.invert = ReadFlag(*reader);
            // Several flags apply in this order, so setFalse and setTrue together leave the
            // variable at 1.
            if (!a.variableName.isEmpty() && a.changeVariable != 0) {
                if (a.setFalse) game.variables.ChangeVariableValue(a.variableName, 0);
                if (a.setTrue) game.variables.ChangeVariableValue(a.variableName, 1);
                if (a.invert) game.variables.ChangeVariableValue(a.variableName, ProjectVariables::kInvert);
            }

            // Disappearing: the dropped item, or the hotspot for the rest of the game.
            a.showMessage = ReadFlag(*reader);
            a.messageText = ReadText(*reader);
            reader->SkipItem();
            reader->SkipItem();
            a.disappear = ReadFlag(*reader);
            if (a.disappear) {
                if (ObjectIndex != 0)
                    actions.RemovePickedObject(ObjectIndex);
                else
                    game.variables.Disappear.Add(game.CurrentFrameName, AreaIndex);
            }

            // The end of the game leaves the rest of the record unread.
            a.endGame = ReadFlag(*reader);
            // The caller starts unloading the game.
            if (a.endGame) {
                r = kActionEndsGame;
                return;
            }

            a.goToFrame = reader->ReadInteger();
            a.frameName = reader->ReadString();

            // The effects capture locals by reference and are used only inside the
            // ReadActionGroups call below.
            ActionReadEffects effects;
            effects.stopHotspotChannel = [&] { services.StopChannelPlayer(6); };
            effects.stopAllSounds = [&] { services.StopAnyWavOrMP3(); };
            effects.changeVariable = [&](const QString& name, qint16 value) {
                game.variables.ChangeVariableValue(name, value);
            };
            effects.fadeDuration = [&](double seconds) { services.SetFadeDuration(seconds); };
            effects.channelRow = [&](int channel, const ChannelSettings& row) {
                actions.StoreActionChannelRow(channel, row);
            };
            effects.pickItem = [&](const QString& item) { actions.AddPickedObject(item, false); };
            ReadActionGroups(*reader, a, effects);
            // Closes the file before the script, sounds and video run.
            reader.reset();

            // Script.
            if (Stopped()) return;
            // Run even when there is no script, so no request from an earlier action is read
            // below.
            services.ResetModule();
            if (a.scriptEnabled && !a.script.isEmpty()) {
                actions.ExecuteActionScript(a.script, AreaIndex);
                // A script asking to stop the game ends the action just as the record's end flag
                // does.
                if (actions.ActionRequests().bStopGame) {
                    r = kActionEndsGame;
                    return;
                }
            }

            // Sounds.
            if (!Stopped()) {
                if (a.playHotspotSound && !a.hotspotSound.isEmpty()) {
                    // A sound already playing on the hotspot channel goes on
                    // unless the action asks for a restart.
                    if (!actions.IsChannelPlayerPlaying(6) || a.restartHotspotSound != 0)
                        services.StartChannelSound(6, LocateProjectFile(paths.AreasPath + a.hotspotSound),
                                                   a.hotspotSoundLoops ? 0 : 1, 7);
                }
                // The second sound plays once on channel 7 at volume 8; stopping it is skipped
                // when every sound was already stopped.
                if (a.playSecondSound)
                    services.StartChannelSound(7, LocateProjectFile(paths.FramesPath + a.secondSound), 1, 8);
                else if (a.stopSecondSound && a.stopAllSounds == 0)
                    services.StopChannelPlayer(7);
                // The .fm5 block serves clicks only, never item drops.
                if (a.stopAllSounds == 0 && ObjectIndex == 0) PlayHotspotSoundBlock(game, AreaIndex);
            }

            // Channel requests: a frame change starts the channels itself.
            const ActionServices::ScriptRequests requests = actions.ActionRequests();
            QString frameToLoad = requests.sFrameToLoad;
            const bool toFrame = a.goToFrame != 0;
            // Going back needs the current frame and one before it in the history.
            const bool back = a.goBack && a.goToFrame == 0 && game.FramesHistory.size() > 1;
            const bool frameChange = back || toFrame || !frameToLoad.isEmpty();
            // Started now when a video plays or the frame stays; otherwise the frame change starts
            // the channels itself.
            if (a.playVideo != 0 || !frameChange) {
                services.PlayChannels();
                services.EnableTimerAudioFade();
            }

            // Video.
            if (a.playVideo != 0 && !Stopped()) {
                services.HideMenus();
                game.CutSceneArea->SetVisible(false);
                const QString path = LocateProjectFile(ProjectPaths().FramesPath + a.videoFile);
                // The video clears the stop request once it runs; a click from now on ends it.
                game.StopMovie = false;
                StartGameVideo(game, path,
                               {a.videoInCutSceneArea, a.videoNaturalSize, a.videoRect[0], a.videoRect[1],
                                a.videoRect[2], a.videoRect[3]});
            }

            // Message.
            if (a.showMessage) ShowMessage(game, a.messageText, a.messageInFrame);

            // The wait comes after the message, so the message stays over the video until it ends.
            if (a.playVideo != 0) {
                WaitWhileGameVideoPlays(game);
                game.StopMovie = false;
                if (frameChange) services.FadeStep(1);
            }

            // Frame change.
            if (Stopped()) return;
            // Example: history [A, B] drops B and opens A; with a single entry the request is
            // dropped and the frame stays.
            if (frameToLoad.toLower() == QStringLiteral("last visited frame")) {
                if (game.FramesHistory.size() < 2) {
                    frameToLoad.clear();
                    actions.SetFrameToLoad(QString());
                } else {
                    game.FramesHistory.removeLast();
                    frameToLoad = game.FramesHistory.last();
                }
            }
            // The record's transition time is in milliseconds and is passed to OpenFrame in
            // seconds.
            auto goTo = [&](const QString& frame) {
                if (a.withTransition) {
                    services.TransitionStep1(a.transitionNumber);
                    game.OpenFrame(frame, true, a.transitionNumber, a.transitionMs / 1000);
                } else {
                    game.OpenFrame(frame, false, 0, 0);
                }
                r = kActionOpenedFrame;
            };
            // A frame requested by the script takes precedence over the record's own frame change.
            if (!frameToLoad.isEmpty()) {
                if (requests.dTransitionDuration != 0) {
                    services.TransitionStep1(requests.iTransitionNumber);
                    game.OpenFrame(frameToLoad, true, requests.iTransitionNumber, requests.dTransitionDuration);
                } else {
                    game.OpenFrame(frameToLoad, false, 0, 0);
                }
                r = kActionOpenedFrame;
            } else {
                if (toFrame) goTo(a.frameName);
                // Never true together with toFrame, since going back needs goToFrame to be 0.
                if (a.goBack && a.goToFrame == 0 && game.FramesHistory.size() > 1) {
                    game.FramesHistory.removeLast();
                    goTo(game.FramesHistory.last());
                }
            }
            // Timed events start again here only when no frame was opened.
            if (r != kActionOpenedFrame) services.StartTimedEvents();
        },
        [&](const RuntimeError& error) {
            if (!Stopped()) ReportErrorWithDescription(ActionFailure(AreaIndex), error);
        });
    return r;
}

void AreaClick(Game& game, qint16 AreaIndex, int Button) {
    if (GameFlags().GameStopped) return;
    GameServices& services = game.Services();
    game.StopMovie = true;
    GameFlags().InterruptRequested = true;
    // StopMovie and InterruptRequested are set first, so a click during a video still asks it to
    // stop even though it does nothing else.
    if (IsVideoPlaying(game) || services.InventoryMoving()) return;

    // The right button only opens or closes the menu bar.
    if (Button == kRightButton) {
        ToggleMenusOnRightClick(game);
        return;
    }
    // A click that closes a pulled-down menu does nothing else.
    if (MenuPulledDown(game)) {
        services.HideMenus();
        return;
    }

    services.HideMenus();
    ActionServices::Current().PickOrNotPickObject(AreaIndex);
    services.FadeStep(1);
    const qint16 r = MakeAction(game, AreaIndex, 0);
    // The areas are refreshed only when the frame stayed.
    if (r != kActionOpenedFrame) game.ShowOrNotShowAreas();
    game.CutSceneArea->SetVisible(false);
    services.StopMovie();
    // Unloading starts only after the cut-scene area is hidden and the movie stopped.
    if (r == kActionEndsGame) game.StartUnloading();
}

// Only drops of the picked object count, matched by name case-insensitively.
void Area_DragDrop(Game& game, qint16 index, VisualControl& source, double x, double y) {
    if (source.Name().toLower() != QStringLiteral("pickedobject")) return;
    const ImageControl* area = game.Area->Find(index);
    if (!area) return;
    // The drop point is relative to the area and saved relative to the frame: an area at left 100
    // and x 20 give 120.
    SaveClickPos(area->Left() + x, area->Top() + y);
    const qint16 r = MakeAction(game, index, ActionServices::Current().DraggedItemIndex());
    // An action that ends the game skips hiding the cut-scene area and stopping the movie.
    if (r == kActionEndsGame) {
        game.StartUnloading();
        return;
    }
    game.CutSceneArea->SetVisible(false);
    game.Services().StopMovie();
    if (r != kActionOpenedFrame) game.ShowOrNotShowAreas();
}

} // namespace storyloom
