#include "state/class_variable_variant.h"

#include "platform/vbscript/conversions.h"
#include "platform/vbscript/object.h"
#include "platform/vbscript/script_error.h"

namespace storyloom {

namespace {

// A variant variable holds plain values: an object assigned to it gives its
// default value, as any assignment without Set does.
vbs::Variant PlainValue(const vbs::Variant& value) {
    if (!value.IsObject()) return value;
    if (value.IsNothing()) vbs::ThrowError(vbs::ScriptError::ObjectVariableNotSet);
    return value.AsObject()->DefaultValue();
}

} // namespace

const vbs::MemberTable& ClassVariableVariant::Members() {
    static const vbs::MemberTable table = [] {
        vbs::MemberTable t(QStringLiteral("ClassVariableVariant"));
        t.Property(
            QStringLiteral("Name"), [](vbs::Object& self, vbs::Args) { return vbs::Variant(Of(self).name_); },
            [](vbs::Object& self, vbs::Args, const vbs::Variant& value) { Of(self).name_ = vbs::ToString(value); });
        t.Property(
            QStringLiteral("Value"), [](vbs::Object& self, vbs::Args) { return Of(self).value_; },
            [](vbs::Object& self, vbs::Args, const vbs::Variant& value) { Of(self).value_ = PlainValue(value); });
        t.Default(QStringLiteral("Value"));
        return t;
    }();
    return table;
}

} // namespace storyloom
