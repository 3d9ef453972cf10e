/*
 * Implements the Action object that scripts call. Most methods only record a request in the public
 * fields or hand the work to the game window, the inventory services, the settings store or the
 * desktop. Steps that can fail run through Reported, which gets the error text as a callable, so
 * the text is built only when Reported asks for it. Members() builds the table that maps each
 * script-visible name to a lambda. Each lambda recovers the C++ object with Of(self), converts the
 * arguments and returns a Variant, which is empty for procedures.
 */
#include "script/vbscript_action_module.h"

#include "core/click_handling.h"
#include "core/game.h"
#include "core/game_flags.h"
#include "core/game_menus.h"
#include "core/hotspot_actions.h"
#include "platform/display_device.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/picture_loader.h"
#include "platform/ui/timer_control.h"
#include "platform/file_lookup.h"
#include "platform/settings_store.h"
#include "platform/vbscript/conversions.h"
#include "platform/runtime_error.h"
#include "platform/vbscript/script_error.h"
#include "project/error_report.h"
#include "project/ini_functions.h"
#include "project/locate_project_file.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "script/control_object.h"
#include "script/display_script_methods.h"
#include "script/script_host.h"
#include "script/script_objects.h"
#include "script/script_timers.h"
#include "script/method_report.h"
#include "script/system_methods.h"
#include "state/frame_message.h"
#include "state/frm_load_game.h"
#include "state/frm_save_game.h"
#include "state/inventory_script_methods.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace storyloom {

namespace {

// The player keeps its own keys in the same section; script parameters get
// a prefix so that a game can never overwrite them.
QString ParameterKey(const QString& name) { return QStringLiteral("_") + name; }

// Converts argument i to a string, whatever Variant type the script passed.
QString Text(vbs::Args args, int i) { return vbs::ToString(args[i]); }

// Wraps a name in double quotes for error texts, so Score becomes "Score" with the quotes
// included.
QString Quoted(const QString& name) { return QStringLiteral("\"") + name + QStringLiteral("\""); }

} // namespace

// Puts the fields back to their defaults: stay on the current frame, no transition, transition 1,
// keep playing.
void VBScriptActionModule::ResetModule() {
    sFrameToLoad.clear();
    dTransitionDuration = 0;
    iTransitionNumber = 1;
    bStopGame = false;
}

// Only stores the request, overwriting any earlier one, so if a script calls this twice, the last
// call wins.
void VBScriptActionModule::GoToFrame(const QString& sFrameName, double dTransDuration, qint16 iTransNumber) {
    sFrameToLoad = sFrameName;
    dTransitionDuration = dTransDuration;
    iTransitionNumber = iTransNumber;
}

void VBScriptActionModule::Message(const QString& sText) { ShowMessage(game_, sText, true); }

// The flags are set before anything is torn down, so that code which checks them stops its own
// work.
void VBScriptActionModule::StopEverything() {
    GameFlags().GameStopped = true;
    game_.PictureBox->SetVisible(false);
    game_.StopMovie = true;
    GameFlags().InterruptRequested = true;
    // Runs the events already waiting while GameStopped and InterruptRequested are set, so their
    // handlers see the game as stopped before the timers and players are shut down.
    QCoreApplication::processEvents();
    game_.Timer1->SetEnabled(false);
    game_.TimerMessageBox->SetEnabled(false);
    GameServices& services = game_.Services();
    services.PauseTimedEvents();
    services.StopMovie();
    services.CloseMovie();
    services.StopAllPlayers();
    services.ShowMenus();
}

// Passes straight to the inventory services; bDoNotPopup is handed on unchanged.
void VBScriptActionModule::AddItem(const QString& sText, bool bDoNotPopup) {
    ActionServices::Current().AddPickedObject(sText, bDoNotPopup);
}

// Reports any failure under the item's name instead of letting it reach the script.
void VBScriptActionModule::RemoveItem(const QString& sItemName, bool bRemoveDuplicates) {
    Reported([&] { return QStringLiteral(" Error removing from the inventory the item named '") + sItemName +
                          QStringLiteral("'. "); },
             [&] { RemoveItems(sItemName, bRemoveDuplicates); });
}

// Slots run from 1 to ObjectsCount. With bRemoveDuplicates false, only the match in the highest
// slot goes; otherwise every match goes.
void VBScriptActionModule::RemoveItems(const QString& sItemName, bool bRemoveDuplicates) {
    ActionServices& inventory = ActionServices::Current();
    // From the last item down, so that removing one does not move the ones
    // still to be looked at. Only the held name is lower-cased.
    for (qint16 slot = game_.ObjectsCount; slot >= 1; --slot) {
        if (inventory.ItemTag(slot).toLower() != sItemName) continue;
        inventory.RemovePickedObject(slot);
        // The first removal ends the search when duplicates are to be kept.
        if (!bRemoveDuplicates) return;
    }
}

// Empties the inventory by always taking slot 1 until the count reaches zero.
void VBScriptActionModule::RemoveAllItems() {
    Reported([] { return QStringLiteral(" Error removing all the inventory items. "); },
             [&] {
                 ActionServices& inventory = ActionServices::Current();
                 while (game_.ObjectsCount != 0) {
                     const qint16 before = game_.ObjectsCount;
                     inventory.RemovePickedObject(1);
                     // An inventory that cannot remove anything must not hang the game.
                     if (game_.ObjectsCount == before) return;
                 }
             });
}

// An empty name gives an empty path rather than no value, so callers can tell "no picture wanted"
// from "file not found".
std::optional<QString> VBScriptActionModule::PicturePath(const QString& sFilename) {
    if (sFilename.isEmpty()) return QString();
    // The name is taken relative to the areas folder, and the result is then passed through
    // LocateProjectFile.
    const QString path = LocateProjectFile(ProjectPaths().AreasPath + sFilename);
    if (!FileExists(path)) return std::nullopt;
    return path;
}

// Maps the three outcomes of PicturePath: missing file gives no value, empty name gives an empty
// Picture, anything else is loaded.
std::optional<Picture> VBScriptActionModule::LoadGraphicFile(const QString& sFilename) {
    const std::optional<QString> path = PicturePath(sFilename);
    if (!path) return std::nullopt;
    if (path->isEmpty()) return Picture();
    // Stays unset when the load inside Reported does not finish, so a failed read also comes back
    // as no value.
    std::optional<Picture> picture;
    Reported([&] { return QStringLiteral(" Error loading the following graphic file:'\r\n") + *path +
                          QStringLiteral("'.\r\n\r\n"); },
             [&] { picture = LoadPictureFile(*path); });
    return picture;
}

// Sets the Picture property of any script object that has one. A missing file leaves the control
// unchanged, and an empty name clears its picture.
void VBScriptActionModule::LoadAPicture(vbs::Object& refControl, const QString& sFilename) {
    const std::optional<QString> path = PicturePath(sFilename);
    if (!path) return;
    Reported([&] { return QStringLiteral(" Error loading the following picture:'\r\n") + *path +
                          QStringLiteral("'.\r\n\r\n"); },
             [&] {
                 const Picture picture = path->isEmpty() ? Picture() : LoadPictureFile(*path);
                 // The member is looked up by name at run time. An object without a Picture member
                 // raises a script error, and Reported handles it.
                 const vbs::MemberId member = refControl.FindMember(QStringLiteral("Picture"));
                 if (member == vbs::kNoMember)
                     throw vbs::ScriptError(vbs::ScriptError::ObjectDoesNotSupportMember);
                 // The picture is wrapped in a PictureObject so that the control receives an
                 // object, as with a Set assignment.
                 const vbs::Variant value(vbs::Ref<vbs::Object>(vbs::MakeRef<PictureObject>(picture)));
                 // Access::Set is used because the value is an object reference; a Let would ask
                 // for a plain value.
                 refControl.Invoke(member, vbs::Access::Set, {}, &value);
             });
}

void VBScriptActionModule::OpenWithDesktop(const QString& target) {
    // Mail addresses go as they are; web addresses and paths the way a
    // user would type them.
    const QUrl url = target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive) ? QUrl(target)
                                                                                      : QUrl::fromUserInput(target);
    // Like the shell call the games expect, the outcome is not looked at.
    QDesktopServices::openUrl(url);
}

// The value is stored as text under Software, the project name and the prefixed key. For example,
// Score is stored as _Score.
void VBScriptActionModule::SaveParameter(const QString& sParameterName, const vbs::Variant& ParameterValue) {
    Reported([&] { return QStringLiteral(" Unable to save the parameter named ") + Quoted(sParameterName) +
                          QStringLiteral(". "); },
             [&] {
                 SettingsStore::Current().Save(QStringLiteral("Software"), ProjectInfo().ProjectName,
                                               ParameterKey(sParameterName), vbs::ToString(ParameterValue));
             });
}

// Always returns text: the stored value, or DefaultParameterValue converted to a string when
// nothing is stored. It stays empty if the read inside Reported does not finish.
QString VBScriptActionModule::LoadParameter(const QString& sParameterName,
                                            const vbs::Variant& DefaultParameterValue) const {
    QString value;
    Reported([&] { return QStringLiteral(" Unable to load the parameter named ") + Quoted(sParameterName) +
                          QStringLiteral(". "); },
             [&] {
                 value = SettingsStore::Current().Get(QStringLiteral("Software"), ProjectInfo().ProjectName,
                                                      ParameterKey(sParameterName),
                                                      vbs::ToString(DefaultParameterValue));
             });
    return value;
}

// A backslash anywhere marks the name as already located. For example, save.ini becomes GamePath +
// save.ini, while C:\data\save.ini is kept as it is. A name that uses only forward slashes still
// gets GamePath in front.
QString VBScriptActionModule::AbsoluteGameFile(const QString& sFilename) {
    if (sFilename.contains(QLatin1Char('\\'))) return sFilename;
    return ProjectPaths().GamePath + sFilename;
}

QString VBScriptActionModule::ReadINI(const QString& sFilename, const QString& sSection,
                                      const QString& sKeyName) const {
    // Any empty argument, or a file that does not exist, gives an empty string without touching
    // the file.
    if (sFilename.isEmpty() || sSection.isEmpty() || sKeyName.isEmpty()) return {};
    const QString file = AbsoluteGameFile(sFilename);
    if (!FileExists(file)) return {};
    return GetIniString(file, sSection, sKeyName);
}

void VBScriptActionModule::WriteINI(const QString& sFilename, const QString& sSection, const QString& sKeyName,
                                    const QString& value) const {
    // Empty arguments are ignored. Unlike ReadINI, the file is not checked for existence before
    // writing.
    if (sFilename.isEmpty() || sSection.isEmpty() || sKeyName.isEmpty()) return;
    WriteIniString(AbsoluteGameFile(sFilename), sSection, sKeyName, value);
}

// The table is built once, on the first call, by the lambda that initialises the function-local
// static, and the same reference is returned after that.
const vbs::MemberTable& VBScriptActionModule::Members() {
    using vbs::Args;
    using vbs::Object;
    using vbs::Variant;
    // The two counts after each method name match the arguments its lambda reads from args.
    static const vbs::MemberTable table = [] {
        vbs::MemberTable t(QStringLiteral("VBScriptActionModule"));
        // The request fields, readable and writable by scripts.
        t.Property(
            QStringLiteral("sFrameToLoad"), [](Object& self, Args) { return Variant(Of(self).sFrameToLoad); },
            [](Object& self, Args, const Variant& v) { Of(self).sFrameToLoad = vbs::ToString(v); });
        t.Property(
            QStringLiteral("iHotspotNumber"),
            [](Object& self, Args) { return Variant::Integer(Of(self).iHotspotNumber); },
            [](Object& self, Args, const Variant& v) { Of(self).iHotspotNumber = vbs::ToInteger(v); });
        t.Property(
            QStringLiteral("dTransitionDuration"),
            [](Object& self, Args) { return Variant::Double(Of(self).dTransitionDuration); },
            [](Object& self, Args, const Variant& v) { Of(self).dTransitionDuration = vbs::ToDouble(v); });
        t.Property(
            QStringLiteral("iTransitionNumber"),
            [](Object& self, Args) { return Variant::Integer(Of(self).iTransitionNumber); },
            [](Object& self, Args, const Variant& v) { Of(self).iTransitionNumber = vbs::ToInteger(v); });
        t.Property(
            QStringLiteral("bStopGame"), [](Object& self, Args) { return Variant::Boolean(Of(self).bStopGame); },
            [](Object& self, Args, const Variant& v) { Of(self).bStopGame = vbs::ToBoolean(v); });

        // Requests and game control.
        t.Method(QStringLiteral("ResetModule"), 0, 0, [](Object& self, Args) {
            Of(self).ResetModule();
            return Variant();
        });
        t.Method(QStringLiteral("GoToFrame"), 3, 3, [](Object& self, Args args) {
            Of(self).GoToFrame(Text(args, 0), vbs::ToDouble(args[1]), vbs::ToInteger(args[2]));
            return Variant();
        });
        t.Method(QStringLiteral("Quit"), 0, 0, [](Object& self, Args) {
            Of(self).Quit();
            return Variant();
        });
        t.Method(QStringLiteral("StopEverything"), 0, 0, [](Object& self, Args) {
            Of(self).StopEverything();
            return Variant();
        });
        // The save and load dialogs are opened on the Action object's own game window.
        t.Method(QStringLiteral("PopupSaveGame"), 0, 0, [](Object& self, Args) {
            PopupSaveGame(Of(self).game_);
            return Variant();
        });
        t.Method(QStringLiteral("PopupLoadGame"), 0, 0, [](Object& self, Args) {
            PopupLoadGame(Of(self).game_);
            return Variant();
        });
        t.Method(QStringLiteral("Message"), 1, 1, [](Object& self, Args args) {
            Of(self).Message(Text(args, 0));
            return Variant();
        });

        // Inventory.
        t.Method(QStringLiteral("AddItem"), 2, 2, [](Object& self, Args args) {
            Of(self).AddItem(Text(args, 0), vbs::ToBoolean(args[1]));
            return Variant();
        });
        t.Method(QStringLiteral("RemoveItem"), 2, 2, [](Object& self, Args args) {
            Of(self).RemoveItem(Text(args, 0), vbs::ToBoolean(args[1]));
            return Variant();
        });
        t.Method(QStringLiteral("RemoveAllItems"), 0, 0, [](Object& self, Args) {
            Of(self).RemoveAllItems();
            return Variant();
        });
        // The names below come from other tables that the helper functions add to this one, so all
        // of them are reached through the same Action object.
        AddInventoryButtonMethods(t);

        // Pictures.
        t.Method(QStringLiteral("LoadAPicture"), 2, 2, [](Object&, Args args) {
            if (!args[0].IsObject() || !args[0].AsObject())
                throw vbs::ScriptError(vbs::ScriptError::TypeMismatch);
            LoadAPicture(*args[0].AsObject(), Text(args, 1));
            return Variant();
        });
        t.Method(QStringLiteral("LoadGraphicFile"), 1, 1, [](Object&, Args args) {
            const std::optional<Picture> picture = LoadGraphicFile(Text(args, 0));
            // A missing or unreadable file returns an empty Variant. An empty name still returns a
            // PictureObject holding an empty picture.
            if (!picture) return Variant();
            return Variant(vbs::Ref<Object>(vbs::MakeRef<PictureObject>(*picture)));
        });

        // Documents.
        t.Method(QStringLiteral("SendEmail"), 1, 1, [](Object&, Args args) {
            const QString address = Text(args, 0);
            if (!address.isEmpty())
                Reported([&] { return QStringLiteral(" Error opening the default mail client to send email to: ") +
                                      address; },
                         [&] { OpenWithDesktop(QStringLiteral("mailto:") + address); }, false);
            return Variant();
        });
        t.Method(QStringLiteral("OpenURL"), 1, 1, [](Object&, Args args) {
            const QString url = Text(args, 0);
            if (!url.isEmpty())
                Reported([&] { return QStringLiteral(" Error opening the following URL with the default browser:\r\n\r\n") +
                                      url; },
                         [&] { OpenWithDesktop(url); }, false);
            return Variant();
        });
        t.Method(QStringLiteral("OpenFile"), 1, 1, [](Object&, Args args) {
            const QString file = Text(args, 0);
            if (file.isEmpty()) return Variant();
            // The name is resolved against the game folder, then located and converted to the
            // platform's path form before the desktop opens it.
            const QString absolute = AbsoluteGameFile(file);
            Reported([&] { return QStringLiteral(" Error opening the file titled '") + absolute +
                                  QStringLiteral("'.\r\n\r\n"); },
                     [&] { OpenWithDesktop(NativePath(LocateProjectFile(absolute))); });
            return Variant();
        });

        // Queries.
        t.Method(QStringLiteral("GetHotspotNumber"), 0, 0,
                 [](Object& self, Args) { return Variant::Integer(Of(self).iHotspotNumber); });
        t.Method(QStringLiteral("GetPath"), 0, 0, [](Object&, Args) { return Variant(ProjectPaths().GamePath); });
        t.Method(QStringLiteral("GetClickPositionX"), 0, 0,
                 [](Object&, Args) { return Variant::Integer(LastClick().LastClickX); });
        t.Method(QStringLiteral("GetClickPositionY"), 0, 0,
                 [](Object&, Args) { return Variant::Integer(LastClick().LastClickY); });
        t.Method(QStringLiteral("GetCurrentFrameName"), 0, 0,
                 [](Object& self, Args) { return Variant(Of(self).game_.CurrentFrameName); });
        t.Method(QStringLiteral("GetMergedHotspotIndex"), 0, 0,
                 [](Object& self, Args) { return Variant::Integer(Of(self).game_.MergedHotspotIndex); });
        t.Method(QStringLiteral("GetMergedTextIndex"), 0, 0,
                 [](Object& self, Args) { return Variant::Integer(Of(self).game_.MergedTextIndex); });
        t.Method(QStringLiteral("GetDisplayResolutionX"), 0, 0, [](Object&, Args) {
            return Variant::Long(DisplayDevice::Current().ScreenSize().width());
        });
        t.Method(QStringLiteral("GetDisplayResolutionY"), 0, 0, [](Object&, Args) {
            return Variant::Long(DisplayDevice::Current().ScreenSize().height());
        });
        t.Method(QStringLiteral("GetTransitionsStatus"), 0, 0, [](Object& self, Args) {
            // Without a menu object, transitions count as enabled.
            const GameMenus* menus = GameMenus::Of(Of(self).game_);
            return Variant::Boolean(!menus || !menus->TransitionsDisabled());
        });
        t.Method(QStringLiteral("GetEffectsStatus"), 0, 0, [](Object& self, Args) {
            return Variant::Boolean(!Of(self).game_.Services().EffectsDisabled());
        });
        t.Method(QStringLiteral("GetStoryloomVersion"), 0, 0,
                 [](Object&, Args) { return Variant(QStringLiteral("Version 3.3.1")); });

        // Settings.
        t.Method(QStringLiteral("AllowControlsReferencesNextTime"), 0, 0, [](Object& self, Args) {
            Of(self).host_.ControlsReferencesMode = ScriptHost::kReferencesAllowed;
            return Variant();
        });
        t.Method(QStringLiteral("DoNotAllowControlsReferencesNextTime"), 0, 0, [](Object& self, Args) {
            Of(self).host_.ControlsReferencesMode = ScriptHost::kReferencesNotAllowed;
            return Variant();
        });

        // Toggles through the menu's own click handler, so the change is the same as the player
        // choosing the menu item. Nothing happens when there is no menu object.
        t.Method(QStringLiteral("InvertTransitionsStatus"), 0, 0, [](Object& self, Args) {
            if (GameMenus* menus = GameMenus::Of(Of(self).game_)) menus->mnuDisableTransitions_Click();
            return Variant();
        });
        t.Method(QStringLiteral("InvertEffectsStatus"), 0, 0, [](Object& self, Args) {
            if (GameMenus* menus = GameMenus::Of(Of(self).game_)) menus->mnuDisableEffects_Click();
            return Variant();
        });

        // Persistence.
        t.Method(QStringLiteral("SaveParameter"), 2, 2, [](Object& self, Args args) {
            Of(self).SaveParameter(Text(args, 0), args[1]);
            return Variant();
        });
        // The second argument is the default. It is converted to text, so the result is always a
        // string.
        t.Method(QStringLiteral("LoadParameter"), 2, 2, [](Object& self, Args args) {
            return Variant(Of(self).LoadParameter(Text(args, 0), args[1]));
        });
        t.Method(QStringLiteral("ReadINI"), 3, 3, [](Object& self, Args args) {
            return Variant(Of(self).ReadINI(Text(args, 0), Text(args, 1), Text(args, 2)));
        });
        t.Method(QStringLiteral("WriteINI"), 4, 4, [](Object& self, Args args) {
            Of(self).WriteINI(Text(args, 0), Text(args, 1), Text(args, 2), Text(args, 3));
            return Variant();
        });
        // These helpers are called after all the names above have been added to the table.
        AddDisplayMethods(t);
        AddTimedEventMethods(t);
        AddObjectMethods(t);
        AddSystemMethods(t);
        return t;
    }();
    return table;
}

} // namespace storyloom
