#pragma once

#include "core/core_services.h"
#include "core/game_fixture.h"
#include "core/hotspot_actions.h"

#include <optional>

namespace storyloom::test {

// One action record as the editor writes it; `groups` optional groups
// follow items A1 to A13 (11 = all of them).
struct ActionDescription {
    RecordValue key = 1;
    int changeVariable = 0;
    QString variable{};
    RecordValue setFalse = false, setTrue = false, invert = false;
    RecordValue showMessage = false;
    RecordValue message = "";
    RecordValue disappear = false;
    RecordValue endGame = false;
    int goToFrame = 0;
    QString frame{};
    int groups = 11;
    int restartSound = 0, stopAllSounds = 0, video = 0;
    QString videoFile{};
    bool videoNatural = false, videoInCutScene = false;
    int videoRect[4] = {0, 0, 0, 0};
    RecordValue stopSecondSound = RecordEmpty{}, playSound = RecordEmpty{}, sound = RecordEmpty{},
                playSecondSound = RecordEmpty{}, secondSound = RecordEmpty{};
    RecordValue goBack = RecordEmpty{};
    RecordValue inFrame = RecordEmpty{};
    int changeLists = 0;
    QStringList toFalse{}, toTrue{}, inverted{};
    bool soundLoops = true;
    RecordValue transition = RecordEmpty{};
    double transitionMs = 0;
    bool scriptEnabled = false;
    QString script{};
    int transitionNumber = 0;
    RecordValue fadeMs = 0;
    int valuesPerRow = 5;
    std::vector<std::vector<RecordValue>> channelRows{};
    bool pickItem = false;
    QString item{};
    // Cuts the record after this many items (the separator still ends it).
    std::optional<int> cutAfter{};
};
std::vector<RecordValue> ActionItems(const std::vector<ActionDescription>& actions);

// The inventory, script and channel calls of actions, recorded into the
// same list as the window's services so that their order shows.
class RecordingActionServices : public ActionServices {
public:
    explicit RecordingActionServices(QStringList& calls) : calls_(calls) { Install(this); }

    std::map<int, QString> itemTags;
    qint16 dragged = 0;
    ScriptRequests requests;
    std::function<void()> onScript;
    bool hotspotChannelPlaying = false;

    void PickOrNotPickObject(qint16 index) override { calls_ << QString("PickOrNotPickObject %1").arg(index); }
    void AddPickedObject(const QString& name, bool fromScript) override {
        calls_ << QString("AddPickedObject %1 %2").arg(name).arg(fromScript);
    }
    void RemovePickedObject(qint16 slot) override { calls_ << QString("RemovePickedObject %1").arg(slot); }
    QString ItemTag(qint16 slot) const override { return itemTags.count(slot) ? itemTags.at(slot) : QString(); }
    qint16 DraggedItemIndex() const override { return dragged; }
    void CloseInventoryStrip() override { calls_ << "CloseInventoryStrip"; }
    void ExecuteActionScript(const QString& code, qint16 hotspot) override {
        calls_ << QString("ExecuteActionScript %1 %2").arg(hotspot).arg(code);
        if (onScript) onScript();
    }
    ScriptRequests ActionRequests() const override { return requests; }
    void SetFrameToLoad(const QString& frame) override { requests.sFrameToLoad = frame; }
    bool IsChannelPlayerPlaying(int channel) const override { return channel == 6 && hotspotChannelPlaying; }
    void StoreActionChannelRow(int channel, const ChannelSettings& row) override {
        calls_ << QString("StoreActionChannelRow %1 %2").arg(channel).arg(row.fileName);
        ActionServices::StoreActionChannelRow(channel, row); // a link behind may act on it
    }
    void PlaySoundChannels(RecordReader& file) override;

private:
    QStringList& calls_;
};

// Recording services that also note, at the video's start and at the
// frame change, whether the in-frame message is up.
class ProbeServices : public RecordingServices {
public:
    Game* game = nullptr;
    void PlayMovieWithStop(const FrameVideo& video) override;
    void TransitionStep1(qint16 number) override;
    void ResetTimedEvents() override;

private:
    void NoteMessage();
};

// A game window with the core services in front of recording ones, played
// full screen, on frame "Start" (3 hotspots of 10 x 10 pixels side by side
// at the top) unless a test opens another.
struct ActionFixture {
    ActionFixture();

    // Writes the click actions of frame "Start" and frames "Start", "Other".
    void WriteClickActions(const std::vector<ActionDescription>& actions, const char* file = "FramesData/Start.fm3");
    // Frame `name` with `hotspots` hotspots (each 20 x 20 pixels at 20 * i).
    void WriteFrameWithHotspots(const QString& name, int hotspots);
    // The window's calls that name one of `names`, in order, then forgets all.
    QStringList Calls(const QStringList& names = {});

    GameFixture g;
    Game& game;
    ProbeServices services;
    RecordingActionServices actions;
    CoreServices* core;
};

} // namespace storyloom::test
