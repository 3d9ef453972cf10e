// MsgBox, InputBox, LoadPicture and CreateObject: the functions that go
// out to the host.

#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/context.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/interaction_hooks.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/script_error.h"

namespace storyloom::vbs {

namespace {

// The title of boxes whose script gave none.
const QString kDefaultTitle = QStringLiteral("VBScript");

QString OptionalText(const Args& args, int i, const QString& fallback) {
    return args.IsMissing(i) ? fallback : ToString(args[i]);
}

Variant MsgBox(Context& context, Args args) {
    MessageBoxRequest request;
    request.prompt = ToString(args[0]);
    request.buttons = LongOr(args, 1, 0);
    request.title = OptionalText(args, 2, kDefaultTitle);
    const auto& show = context.State<InteractionHooks>().messageBox;
    if (!show) ThrowError(ScriptError::PermissionDenied);
    return Variant::Integer(static_cast<int16_t>(show(request)));
}

// The text typed, or Empty when the box was cancelled (so that a script
// can tell a cancel from an empty answer with IsEmpty).
Variant InputBox(Context& context, Args args) {
    InputBoxRequest request;
    request.prompt = ToString(args[0]);
    request.title = OptionalText(args, 1, kDefaultTitle);
    request.defaultText = OptionalText(args, 2, QString());
    const auto& show = context.State<InteractionHooks>().inputBox;
    if (!show) ThrowError(ScriptError::PermissionDenied);
    const std::optional<QString> answer = show(request);
    return answer ? Variant(*answer) : Variant();
}

Variant LoadPicture(Context& context, Args args) {
    const QString path = OptionalText(args, 0, QString());
    const auto& load = context.State<InteractionHooks>().loadPicture;
    Ref<Object> picture = load ? load(path) : Ref<Object>();
    if (!picture) ThrowError(ScriptError::FileNotFound);
    return Variant(std::move(picture));
}

Variant CreateObject(Context& context, Args args) {
    const QString progId = ToString(args[0]);
    const ObjectFactory factory = BuiltinTable::Standard().FindProgId(progId);
    if (!factory) ThrowError(ScriptError::CannotCreateObject, progId);
    return Variant(factory(context));
}

} // namespace

void AddInteractionFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("MsgBox"), 1, 5, MsgBox);
    table.AddFunction(QStringLiteral("InputBox"), 1, 7, InputBox);
    table.AddFunction(QStringLiteral("LoadPicture"), 0, 1, LoadPicture);
    table.AddFunction(QStringLiteral("CreateObject"), 1, 2, CreateObject);
}

} // namespace storyloom::vbs
