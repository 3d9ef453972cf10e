#pragma once

#include "media/sound_channel.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>

namespace storyloom {

class Game;
class RecordReader;
struct RecordItem;
class VisualControl;

// What MakeAction tells its caller.
enum ActionOutcome : qint16 {
    kActionDone = 0,        // nothing more to do: recompute the hotspots
    kActionEndsGame = 1,    // the game ends
    kActionOpenedFrame = 2, // another frame is already showing
};

// What a hotspot action needs from the subsystems around it: the inventory,
// the script Action object, the sound channels beyond the frame's calls.
// Like the game window's services they form a chain: a subsystem installs a
// link that overrides the calls it owns, every other call passes on, and a
// call that reaches the end of the chain does nothing, so actions play
// without a subsystem that is not there. A link leaves the chain when it is
// destroyed.
class ActionServices {
public:
    // What a script leaves in the Action object for the action to carry out.
    struct ScriptRequests {
        bool bStopGame = false;
        QString sFrameToLoad;
        double dTransitionDuration = 0;
        qint16 iTransitionNumber = 0;
    };

    ActionServices() = default;
    ActionServices(const ActionServices&) = delete;
    ActionServices& operator=(const ActionServices&) = delete;
    virtual ~ActionServices();

    // The inventory.
    virtual void PickOrNotPickObject(qint16 AreaIndex) {
        if (next_) next_->PickOrNotPickObject(AreaIndex);
    }
    virtual void AddPickedObject(const QString& name, bool fromScript) {
        if (next_) next_->AddPickedObject(name, fromScript);
    }
    virtual void RemovePickedObject(qint16 slot) {
        if (next_) next_->RemovePickedObject(slot);
    }
    // The item name an inventory slot holds (the Tag of its PickedObject).
    virtual QString ItemTag(qint16 slot) const { return next_ ? next_->ItemTag(slot) : QString(); }
    // The inventory slot being dragged.
    virtual qint16 DraggedItemIndex() const { return next_ ? next_->DraggedItemIndex() : 0; }
    // The pointer over the game picture closes the inventory strip.
    virtual void CloseInventoryStrip() {
        if (next_) next_->CloseInventoryStrip();
    }

    // The script Action object: iHotspotNumber is set, then ExecuteVBScript
    // runs the code (not a frame script); its requests are read afterwards.
    virtual void ExecuteActionScript(const QString& code, qint16 iHotspotNumber) {
        if (next_) next_->ExecuteActionScript(code, iHotspotNumber);
    }
    virtual ScriptRequests ActionRequests() const { return next_ ? next_->ActionRequests() : ScriptRequests(); }
    virtual void SetFrameToLoad(const QString& sFrameToLoad) {
        if (next_) next_->SetFrameToLoad(sFrameToLoad);
    }

    // Sound channels: whether a channel's player is playing (play state 2),
    // a channel row of an action (stored whatever plays), and the sound
    // block of a ".fm5" record, read from where the reader stands.
    virtual bool IsChannelPlayerPlaying(int channel) const {
        return next_ ? next_->IsChannelPlayerPlaying(channel) : false;
    }
    virtual void StoreActionChannelRow(int channel, const ChannelSettings& row) {
        if (next_) next_->StoreActionChannelRow(channel, row);
    }
    virtual void PlaySoundChannels(RecordReader& file) {
        if (next_) next_->PlaySoundChannels(file);
    }

    // The head of the chain, where callers start.
    static ActionServices& Current();
    // Adds a link at the end of the chain (not owned).
    static void Install(ActionServices* link);

private:
    ActionServices* next_ = nullptr;
};

// One stored hotspot action, as far as it was read. Items that a short
// record lacks keep these defaults.
struct HotspotAction {
    QString key; // item 2: the hotspot number, or the item key of ".fm0"

    qint16 changeVariable = 0; // A1
    QString variableName;      // A2
    bool setFalse = false, setTrue = false, invert = false; // A3 to A5
    bool showMessage = false;  // A6
    QString messageText;       // A7
    bool disappear = false;    // A10
    bool endGame = false;      // A11
    qint16 goToFrame = 0;      // A12
    QString frameName;         // A13

    qint16 restartHotspotSound = 0; // A14
    qint16 stopAllSounds = 0;       // A15
    qint16 playVideo = 0;           // A16
    QString videoFile;              // A17
    bool videoNaturalSize = false;  // A18
    bool videoInCutSceneArea = false; // A19
    std::array<qint16, 4> videoRect = {0, 0, 0, 0}; // A20 to A23, pixels
    bool stopSecondSound = false;   // A24
    bool playHotspotSound = false;  // A25
    QString hotspotSound;           // A26
    bool playSecondSound = false;   // A27
    QString secondSound;            // A28
    bool goBack = false;            // A32
    bool messageInFrame = false;    // A36
    qint16 changeLists = 0;         // A40
    std::array<QStringList, 3> lists; // A41: to false, to true, inverted
    bool hotspotSoundLoops = true;  // A42
    bool withTransition = false;    // A43 = 1
    double transitionMs = 0;        // A44
    bool scriptEnabled = false;     // A45
    QString script;                 // A46, quotes given back
    qint16 transitionNumber = 0;    // A47
    double fadeMs = 0;              // A54
    qint16 valuesPerRow = 0;        // A56
    qint16 channelRows = 0;         // A57
    bool pickItem = false;          // A58
    QString itemName;               // A59
};

// What happens at once while the optional groups are read, in reading order.
struct ActionReadEffects {
    std::function<void()> stopHotspotChannel;                  // A14
    std::function<void()> stopAllSounds;                       // A15
    std::function<void(const QString& name, qint16 value)> changeVariable; // A41 entries
    std::function<void(double seconds)> fadeDuration;          // A54
    std::function<void(int channel, const ChannelSettings& row)> channelRow;
    std::function<void(const QString& item)> pickItem;         // A58, A59
};

// Reads the optional groups from A14 on, calling `effects` as their items
// are read; a group is read only when the separator does not come first.
// More than 7 channel rows throws "Subscript out of range" after the
// seventh has been stored.
void ReadActionGroups(RecordReader& reader, HotspotAction& action, const ActionReadEffects& effects);

// The key of an item action in ".fm0": hotspot index, "_", item name, ".drg".
QString ItemActionKey(qint16 AreaIndex, const QString& itemName);

// The number an item of no fixed type stands for when it is compared with
// a number ("equals 1"): nothing is 0, #TRUE# is -1, text must be a number.
double RecordItemNumber(const RecordItem& item);

// A mouse button pressed on hotspot AreaIndex (or on its animated picture).
void AreaClick(Game& game, qint16 AreaIndex, int Button);
// Runs the click action of hotspot AreaIndex (ObjectIndex 0) or the action
// of inventory slot ObjectIndex dropped on it; returns an ActionOutcome.
qint16 MakeAction(Game& game, qint16 AreaIndex, qint16 ObjectIndex);
// An inventory item dropped on hotspot `index` at x, y (twips, inside it).
void Area_DragDrop(Game& game, qint16 index, VisualControl& source, double x, double y);

} // namespace storyloom
