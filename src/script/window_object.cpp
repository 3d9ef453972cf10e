/*
 * Resolves the names a script uses on the game window in a fixed order: controls first, then five
 * public members, then the members of the form. FindMember gives each known name an id equal to
 * its position in names_ plus one, so repeated lookups of the same name, in any case, get the same
 * id. Invoke turns the id back into a name and searches the window again on each call, so controls
 * added or removed between calls are found as they are now. Control arrays are returned as a
 * ControlArrayObject, whose callbacks hold a QPointer to the window and search again on each
 * access.
 */
#include "script/window_object.h"

#include "core/game.h"
#include "platform/ui/control.h"
#include "platform/ui/form_control.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"
#include "script/control_object.h"
#include "script/script_objects.h"

namespace storyloom {

namespace {

// The controls of the window called `name`, elements of arrays included.
std::vector<Control*> ControlsNamed(Game& game, const QString& name) {
    // Walks every descendant of the window and keeps only those that are Controls. The name match
    // ignores case, and detached controls are skipped.
    std::vector<Control*> found;
    // Controls carry no meta-object of their own, so the window's children
    // are sorted out by their C++ type.
    for (QObject* child : game.findChildren<QObject*>())
        if (auto* control = dynamic_cast<Control*>(child))
            if (!control->IsDetached() && control->Name().compare(name, Qt::CaseInsensitive) == 0)
                found.push_back(control);
    return found;
}

// Public members of the window scripts may read (and some write).
enum class WindowMember { None, CurrentFrameName, ObjectsCount, StopMovie, HotspotCount, MessageReceived };

// Linear, case-insensitive lookup among the five names. For example, objectscount gives
// ObjectsCount; any other name gives None.
WindowMember PublicMember(const QString& name) {
    static const std::pair<const char*, WindowMember> members[] = {
        {"CurrentFrameName", WindowMember::CurrentFrameName},
        {"ObjectsCount", WindowMember::ObjectsCount},
        {"StopMovie", WindowMember::StopMovie},
        {"HotspotCount", WindowMember::HotspotCount},
        {"MessageReceived", WindowMember::MessageReceived},
    };
    for (const auto& [n, m] : members)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return m;
    return WindowMember::None;
}

} // namespace

// Makes sure the ScriptObjects of the window exist, so that Invoke can find loadable arrays later.
WindowObject::WindowObject(Game& game) : game_(&game) {
    // The arrays scripts may load elements of are there from the start.
    ScriptObjects::Of(game);
}

// game_ is a QPointer, so it becomes null once the window is destroyed. Any use after that raises
// ObjectRequired instead of touching freed memory.
Game& WindowObject::Window() const {
    if (!game_) throw vbs::ScriptError(vbs::ScriptError::ObjectRequired);
    return *game_;
}

// A name gets an id only when a control, a public member or a form member answers to it. For
// example, the first Label1 gets id 1, and later lookups of LABEL1 get id 1 again.
vbs::MemberId WindowObject::FindMember(const QString& name) {
    Game& game = Window();
    const bool known = !ControlsNamed(game, name).empty() || PublicMember(name) != WindowMember::None ||
                       (game.form && game.form->Members().Find(name));
    if (!known) return vbs::kNoMember;
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<vbs::MemberId>(i + 1);
    names_.push_back(name);
    return static_cast<vbs::MemberId>(names_.size());
}

vbs::Variant WindowObject::Invoke(vbs::MemberId member, vbs::Access access, vbs::Args args,
                                  const vbs::Variant* value) {
    Game& game = Window();
    // The default member, or an id that FindMember never gave out, is passed to the form's default
    // member.
    if (member == vbs::kDefaultMember || member < 0 || static_cast<size_t>(member) > names_.size()) {
        // The form's own default member, as for any other control.
        return ControlObject(game.form).Invoke(vbs::kDefaultMember, access, args, value);
    }
    const QString name = names_[member - 1];
    const bool write = access == vbs::Access::Let || access == vbs::Access::Set;

    const std::vector<Control*> controls = ControlsNamed(game, name);
    if (!controls.empty() && !write) {
        // A non-negative Index marks the controls of this name as elements of an array; otherwise
        // only the first match is used.
        const bool isArray = controls.front()->Index() >= 0;
        if (!isArray) return ControlValue(controls.front());
        QPointer<Game> window = game_;
        // The callbacks capture the window by QPointer and the name by value. An array object kept
        // after the window is gone therefore finds no elements instead of crashing.
        auto find = [window, name](int index) -> Control* {
            if (!window) return nullptr;
            for (Control* c : ControlsNamed(*window, name))
                if (c->Index() == index) return c;
            return nullptr;
        };
        auto indices = [window, name] {
            std::vector<int> list;
            if (window)
                for (Control* c : ControlsNamed(*window, name)) list.push_back(c->Index());
            // Indices are returned in ascending order, whatever order the window keeps its
            // children in.
            std::sort(list.begin(), list.end());
            return list;
        };
        auto arrayObject = vbs::MakeRef<ControlArrayObject>(find, indices);
        // For an array that allows loading elements, an index with no control gives an
        // UnloadedElementObject for that index instead of nothing.
        if (const ScriptObjects::Loadable* loadable = ScriptObjects::Of(game).Find(name))
            arrayObject->SetMissing([loadable = *loadable](int index) {
                return vbs::Variant(vbs::Ref<vbs::Object>(vbs::MakeRef<UnloadedElementObject>(loadable, index)));
            });
        const vbs::Variant array{vbs::Ref<vbs::Object>(arrayObject)};
        // Without arguments the whole array is returned. With arguments, they are used to index it
        // through the array's default member.
        if (args.empty()) return array;
        return array.AsObject()->Invoke(vbs::kDefaultMember, vbs::Access::Get, args, nullptr);
    }

    switch (PublicMember(name)) {
    case WindowMember::CurrentFrameName:
        if (write) throw vbs::ScriptError(vbs::ScriptError::ObjectDoesNotSupportMember);
        return vbs::Variant(game.CurrentFrameName);
    case WindowMember::ObjectsCount:
        if (write) throw vbs::ScriptError(vbs::ScriptError::ObjectDoesNotSupportMember);
        return vbs::Variant::Integer(game.ObjectsCount);
    case WindowMember::HotspotCount:
        if (write) throw vbs::ScriptError(vbs::ScriptError::ObjectDoesNotSupportMember);
        return vbs::Variant::Integer(game.HotspotCount);
    case WindowMember::StopMovie:
        if (write) {
            // A Let or Set without a value counts as False.
            game.StopMovie = value && vbs::ToBoolean(*value);
            return {};
        }
        return vbs::Variant::Boolean(game.StopMovie);
    case WindowMember::MessageReceived:
        // Kept for games that call it; nothing sends the window messages.
        if (write || args.size() != 3) throw vbs::ScriptError(vbs::ScriptError::WrongArgumentCount);
        return {};
    case WindowMember::None: break;
    }

    // Names not handled above, including writes to control names, are passed to the form. A name
    // the form does not know raises ObjectDoesNotSupportMember.
    ControlObject form(game.form);
    const vbs::MemberId id = form.FindMember(name);
    if (id == vbs::kNoMember) throw vbs::ScriptError(vbs::ScriptError::ObjectDoesNotSupportMember);
    return form.Invoke(id, access, args, value);
}

} // namespace storyloom
