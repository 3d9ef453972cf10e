#pragma once

#include "platform/ui/picture.h"
#include "platform/vbscript/native_object.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace storyloom {

class Game;
class ScriptHost;

// The object scripts know as Action. Scripts do not change frames or end
// the game themselves: they leave requests in the public fields, and the
// code that ran the script carries them out once it has returned. One
// instance lives as long as the game window, so the fields keep their values
// from one run to the next until ResetModule clears them.
class VBScriptActionModule : public vbs::NativeObject<VBScriptActionModule> {
public:
    VBScriptActionModule(Game& game, ScriptHost& host) : game_(game), host_(host) {}

    // Requests left by the script.
    QString sFrameToLoad;            // "" = stay; "last visited frame" = go back
    qint16 iHotspotNumber = 0;       // the hotspot whose action runs the script, or 0
    double dTransitionDuration = 0;  // 0 = no transition
    qint16 iTransitionNumber = 1;
    bool bStopGame = false;

    // Clears the requests; iHotspotNumber is the caller's to set.
    void ResetModule();

    // Requests and game control.
    void GoToFrame(const QString& sFrameName, double dTransDuration, qint16 iTransNumber);
    void Quit() { bStopGame = true; }
    void Message(const QString& sText);
    // Stops the game at once: nothing runs any more, nothing moves, the
    // picture goes and the menu bar comes so that the player can leave.
    void StopEverything();

    // Inventory.
    void AddItem(const QString& sText, bool bDoNotPopup);
    void RemoveItem(const QString& sItemName, bool bRemoveDuplicates);
    void RemoveAllItems();

    // Pictures from the hotspots' folder: nothing when there is no such file
    // or it cannot be read (the failure has been reported), an empty picture
    // for an empty name.
    static std::optional<Picture> LoadGraphicFile(const QString& sFilename);
    static void LoadAPicture(vbs::Object& refControl, const QString& sFilename);

    // Documents through the desktop's own handlers.
    static void OpenWithDesktop(const QString& target);

    // Persistence.
    void SaveParameter(const QString& sParameterName, const vbs::Variant& ParameterValue);
    QString LoadParameter(const QString& sParameterName, const vbs::Variant& DefaultParameterValue) const;
    QString ReadINI(const QString& sFilename, const QString& sSection, const QString& sKeyName) const;
    void WriteINI(const QString& sFilename, const QString& sSection, const QString& sKeyName,
                  const QString& value) const;

    // A file name without a backslash is taken from the game's folder.
    static QString AbsoluteGameFile(const QString& sFilename);

    static const vbs::MemberTable& Members();
    Game& GameWindow() const { return game_; }
    // The window of the Action object a method of its table is called on.
    static Game& GameWindowOf(vbs::Object& action) { return Of(action).game_; }

private:
    void RemoveItems(const QString& sItemName, bool bRemoveDuplicates);
    // The located file of a picture name; "" for an empty name, nothing when
    // no such file exists.
    static std::optional<QString> PicturePath(const QString& sFilename);

    Game& game_;
    ScriptHost& host_;
};

} // namespace storyloom
