#include "state/class_variable.h"

#include "platform/vbscript/conversions.h"

namespace storyloom {

// Scripts read and write both fields; a value that does not fit 16 bits
// fails the assignment (Overflow) and keeps the old value. Value is the
// default member, so a script may also write "Key = 1".
const vbs::MemberTable& ClassVariable::Members() {
    static const vbs::MemberTable table = [] {
        vbs::MemberTable t(QStringLiteral("ClassVariable"));
        t.Property(
            QStringLiteral("Name"), [](vbs::Object& self, vbs::Args) { return vbs::Variant(Of(self).name_); },
            [](vbs::Object& self, vbs::Args, const vbs::Variant& value) { Of(self).name_ = vbs::ToString(value); });
        t.Property(
            QStringLiteral("Value"),
            [](vbs::Object& self, vbs::Args) { return vbs::Variant::Integer(Of(self).value_); },
            [](vbs::Object& self, vbs::Args, const vbs::Variant& value) { Of(self).value_ = vbs::ToInteger(value); });
        t.Default(QStringLiteral("Value"));
        return t;
    }();
    return table;
}

} // namespace storyloom
