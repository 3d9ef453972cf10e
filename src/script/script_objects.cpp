#include "script/script_objects.h"

#include "core/game.h"
#include "platform/runtime_error.h"
#include "platform/ui/check_box_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/line_control.h"
#include "platform/ui/list_box_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/shape_control.h"
#include "platform/ui/text_box_control.h"
#include "platform/vbscript/native_object.h"
#include "platform/vbscript/script_error.h"
#include "script/control_object.h"
#include "script/method_report.h"
#include "script/script_timers.h"
#include "script/vbscript_action_module.h"
#include "script/window_object.h"

#include <QPointer>

namespace storyloom {

namespace {

constexpr char kObjectName[] = "ScriptObjects";

[[noreturn]] void ThrowObjectRequired() {
    throw RuntimeError(vbs::ScriptError::ObjectRequired, QStringLiteral("Object required"));
}

// A hidden template in the game picture, owned by the window like its other
// controls so that scripts reaching the window find it by name.
template <class T>
T* Template(Game& game, const char* name) {
    auto* control = new T(QString::fromLatin1(name), &game);
    control->SetContainer(game.PictureBox);
    control->SetVisible(false);
    return control;
}

} // namespace

ScriptObjects::ScriptObjects(Game& game)
    : QObject(&game),
      PicBox(Template<PictureBoxControl>(game, "PicBox")),
      ListBox(Template<ListBoxControl>(game, "ListBox")),
      CheckBox(Template<CheckBoxControl>(game, "CheckBox")),
      TextBox(Template<TextBoxControl>(game, "TextBox")),
      ImgBox(Template<ImageControl>(game, "ImgBox")),
      Line(Template<LineControl>(game, "Line")),
      Shape(Template<ShapeControl>(game, "Shape")) {
    setObjectName(QString::fromLatin1(kObjectName));
    Register(PicBox);
    Register(ListBox);
    Register(CheckBox);
    Register(TextBox);
    Register(ImgBox);
    Register(Line);
    Register(Shape);
    Register(ScriptTimers::Of(game).TimerObject);
}

ScriptObjects::~ScriptObjects() = default;

ScriptObjects& ScriptObjects::Of(Game& game) {
    if (auto* objects = game.findChild<ScriptObjects*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly))
        return *objects;
    return *new ScriptObjects(game);
}

template <class T>
void ScriptObjects::Register(ControlArray<T>& array) {
    // A script may keep an element reference beyond the window's life.
    QPointer<ScriptObjects> self(this);
    ControlArray<T>* a = &array;
    auto alive = [self] {
        if (!self) ThrowObjectRequired();
    };
    loadable_[array.Name().toLower()] = {[alive, a](int index) {
                                             alive();
                                             a->Load(index);
                                         },
                                         [alive, a](int index) {
                                             alive();
                                             a->Unload(index);
                                         }};
}

const ScriptObjects::Loadable* ScriptObjects::Find(const QString& name) const {
    auto it = loadable_.find(name.toLower());
    return it == loadable_.end() ? nullptr : &it->second;
}

vbs::MemberId UnloadedElementObject::FindMember(const QString&) {
    throw vbs::ScriptError(RuntimeError::ElementDoesNotExist,
                           RuntimeError::StandardDescription(RuntimeError::ElementDoesNotExist));
}

vbs::Variant UnloadedElementObject::Invoke(vbs::MemberId, vbs::Access, vbs::Args, const vbs::Variant*) {
    throw vbs::ScriptError(RuntimeError::ElementDoesNotExist,
                           RuntimeError::StandardDescription(RuntimeError::ElementDoesNotExist));
}

namespace {

// The control behind a script value, or nullptr when it is no control.
Control* ControlOf(vbs::Object* object) {
    auto* reference = dynamic_cast<ControlObject*>(object);
    Control* control = reference ? reference->Target() : nullptr;
    return control && !control->IsDetached() ? control : nullptr;
}

// A reference to a control that is gone, or no object at all, wants an
// object; any other value is of the wrong type.
[[noreturn]] void ThrowNotAControl(vbs::Object* object) {
    if (dynamic_cast<ControlObject*>(object) || !object) ThrowObjectRequired();
    throw RuntimeError(RuntimeError::TypeMismatch);
}

void CreateObject(vbs::Object* object) {
    if (auto* unloaded = dynamic_cast<UnloadedElementObject*>(object)) {
        unloaded->Load();
        return;
    }
    if (Control* control = ControlOf(object)) {
        if (control->Index() >= 0) throw RuntimeError(RuntimeError::ObjectAlreadyLoaded);
        return; // a control that is not an element is loaded already
    }
    if (dynamic_cast<WindowObject*>(object)) return; // so is the window
    ThrowNotAControl(object);
}

void DeleteObject(Game& game, vbs::Object* object) {
    if (dynamic_cast<UnloadedElementObject*>(object)) throw RuntimeError(RuntimeError::ElementDoesNotExist);
    Control* control = ControlOf(object);
    if (!control) ThrowNotAControl(object);
    if (control->Index() <= 0) throw RuntimeError(RuntimeError::CantUnloadDesignTimeControl);
    // The frame engine keeps hotspots, texts and timed events in step with
    // its own records: only the arrays made for scripts give elements up.
    const ScriptObjects::Loadable* loadable = ScriptObjects::Of(game).Find(control->Name());
    if (!loadable) throw RuntimeError(RuntimeError::ObjectDoesntSupportProperty);
    loadable->unload(control->Index());
}

vbs::Object* ObjectArgument(const vbs::Variant& value) {
    if (!value.IsObject()) throw vbs::ScriptError(vbs::ScriptError::TypeMismatch);
    return value.AsObject();
}

} // namespace

void AddObjectMethods(vbs::MemberTable& t) {
    using vbs::Args;
    using vbs::Object;
    using vbs::Variant;
    t.Method(QStringLiteral("CreateObject"), 1, 1, [](Object&, Args args) {
        vbs::Object* object = ObjectArgument(args[0]);
        Reported([] { return QStringLiteral(" Error creating the object. "); }, [&] { CreateObject(object); });
        return Variant();
    });
    t.Method(QStringLiteral("DeleteObject"), 1, 1, [](Object& self, Args args) {
        vbs::Object* object = ObjectArgument(args[0]);
        Game& game = VBScriptActionModule::GameWindowOf(self);
        Reported([] { return QStringLiteral(" Error deleting the object. "); },
                    [&] { DeleteObject(game, object); });
        return Variant();
    });
}

} // namespace storyloom
