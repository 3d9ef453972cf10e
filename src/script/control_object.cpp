/*
 * Bridges controls into the script engine. ToPropertyValue and FromPropertyValue convert between
 * script Variants and the QVariants that controls use. ControlObject turns member names into small
 * per-object ids and runs property reads, assignments and method calls on its control.
 * ControlArrayObject and PictureObject expose control arrays and pictures through fixed member
 * tables. A RuntimeError raised inside Invoke's property or method work reaches the script as a
 * ScriptError with the same number and description.
 */
#include "script/control_object.h"

#include "platform/runtime_error.h"
#include "platform/ui/control.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"

namespace storyloom {

namespace {

// Failures of a control reach scripts as ordinary script errors, so that
// On Error Resume Next sees them and the host reports them in the same words.
template <class Body>
auto Guard(Body body) -> decltype(body()) {
    try {
        return body();
    } catch (const RuntimeError& error) {
        throw vbs::ScriptError(error.number(), error.description());
    }
}

} // namespace

QVariant ToPropertyValue(const vbs::Variant& value) {
    using vbs::VarType;
    switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null: return QVariant();
    case VarType::Boolean: return QVariant(value.AsBoolean());
    case VarType::Byte: return QVariant(int(value.AsByte()));
    case VarType::Integer: return QVariant(int(value.AsInteger()));
    case VarType::Long: return QVariant(int(value.AsLong()));
    case VarType::String: return QVariant(value.AsString());
    case VarType::Object:
        // A PictureObject gives its picture and Nothing gives an empty Picture. Any other object
        // is converted again through its DefaultValue.
        if (auto* picture = dynamic_cast<PictureObject*>(value.AsObject()))
            return QVariant::fromValue(picture->Value());
        if (!value.AsObject()) return QVariant::fromValue(Picture());
        // Any other object gives its default value (a control its Caption).
        return ToPropertyValue(value.AsObject()->DefaultValue());
    default: return QVariant(vbs::ToDouble(value));
    }
}

vbs::Variant FromPropertyValue(const QVariant& value) {
    if (!value.isValid()) return vbs::Variant();
    // A Picture is tested before the switch because its type id has no case there.
    if (value.canConvert<Picture>() && value.userType() == qMetaTypeId<Picture>())
        return vbs::Variant(vbs::Ref<vbs::Object>(vbs::MakeRef<PictureObject>(value.value<Picture>())));
    switch (value.typeId()) {
    case QMetaType::Bool: return vbs::Variant::Boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong: {
        const qint64 n = value.toLongLong();
        // The narrowest script type that holds the number wins: 5 becomes Integer, 40000 becomes
        // Long and 2^32 becomes Double.
        if (n >= -32768 && n <= 32767) return vbs::Variant::Integer(static_cast<int16_t>(n));
        if (n >= INT32_MIN && n <= INT32_MAX) return vbs::Variant::Long(static_cast<int32_t>(n));
        return vbs::Variant::Double(double(n));
    }
    case QMetaType::Float: return vbs::Variant::Single(value.toFloat());
    case QMetaType::Double: return vbs::Variant::Double(value.toDouble());
    // Every other type, strings included, becomes a String through toString.
    default: return vbs::Variant(value.toString());
    }
}

vbs::Variant ControlValue(Control* control) {
    return vbs::Variant(vbs::Ref<vbs::Object>(vbs::MakeRef<ControlObject>(control)));
}

ControlObject::ControlObject(Control* control) : control_(control) {}

// Checked on every use, so a script holding a detached control gets ObjectRequired.
Control& ControlObject::Alive() const {
    if (!control_ || control_->IsDetached()) throw vbs::ScriptError(vbs::ScriptError::ObjectRequired);
    return *control_;
}

QString ControlObject::TypeName() const {
    return control_ ? control_->metaObject()->className() : QStringLiteral("Nothing");
}

// Ids are 1-based positions in names_ and hold only for this object. Storing the table's own
// member name lets every lookup that finds the same member reuse one id.
vbs::MemberId ControlObject::FindMember(const QString& name) {
    const MemberTable::Member* member = Alive().Members().Find(name);
    if (!member) return vbs::kNoMember;
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == member->name) return static_cast<vbs::MemberId>(i + 1);
    names_.push_back(member->name);
    return static_cast<vbs::MemberId>(names_.size());
}

vbs::Variant ControlObject::Invoke(vbs::MemberId member, vbs::Access access, vbs::Args args,
                                   const vbs::Variant* value) {
    Control& control = Alive();
    QString name;
    // The first of Caption, Text and Value that the control has is used, so a control with only
    // Value uses Value.
    if (member == vbs::kDefaultMember) {
        // Labels and their kin show their text when used as a value.
        for (const char* candidate : {"Caption", "Text", "Value"})
            if (control.Members().Find(QString::fromLatin1(candidate))) {
                name = QString::fromLatin1(candidate);
                break;
            }
        if (name.isEmpty()) throw vbs::ScriptError(vbs::ScriptError::ObjectDoesNotSupportMember);
    } else if (member > 0 && static_cast<size_t>(member) <= names_.size()) {
        name = names_[member - 1];
    } else {
        throw vbs::ScriptError(vbs::ScriptError::ObjectDoesNotSupportMember);
    }
    // The member is looked up again on each call because an id keeps only a name.
    const MemberTable::Member* m = control.Members().Find(name);
    if (!m) throw vbs::ScriptError(vbs::ScriptError::ObjectDoesNotSupportMember);
    return Guard([&]() -> vbs::Variant {
        if (m->call) {
            // A method cannot be assigned to.
            if (access == vbs::Access::Let || access == vbs::Access::Set)
                throw RuntimeError(RuntimeError::ObjectDoesntSupportProperty);
            QVariantList list;
            for (int i = 0; i < args.size(); ++i)
                list << (args.IsMissing(i) ? QVariant() : ToPropertyValue(args[i]));
            return FromPropertyValue(control.CallMethod(name, list));
        }
        // Properties take no arguments.
        if (!args.empty()) throw RuntimeError(RuntimeError::WrongNumberOfArguments);
        if (access == vbs::Access::Let || access == vbs::Access::Set) {
            // An assignment without a value sets an invalid QVariant.
            control.SetProperty(name, value ? ToPropertyValue(*value) : QVariant());
            return vbs::Variant();
        }
        return FromPropertyValue(control.Property(name));
    });
}

const vbs::MemberTable& ControlArrayObject::Members() {
    static const vbs::MemberTable table = [] {
        vbs::MemberTable t(QStringLiteral("Object"));
        t.Method(QStringLiteral("Item"), 1, 1,
                 [](vbs::Object& self, vbs::Args args) { return Of(self).Item(args[0]); });
        t.Default(QStringLiteral("Item"));
        t.Property(QStringLiteral("Count"), [](vbs::Object& self, vbs::Args) {
            // Count is the number of indices. UBound is the last index and LBound the first, so an
            // empty array gives UBound -1 and LBound 0.
            return vbs::Variant::Long(static_cast<int32_t>(Of(self).indices_().size()));
        });
        t.Property(QStringLiteral("UBound"), [](vbs::Object& self, vbs::Args) {
            const std::vector<int> indices = Of(self).indices_();
            return vbs::Variant::Long(indices.empty() ? -1 : indices.back());
        });
        t.Property(QStringLiteral("LBound"), [](vbs::Object& self, vbs::Args) {
            const std::vector<int> indices = Of(self).indices_();
            return vbs::Variant::Long(indices.empty() ? 0 : indices.front());
        });
        return t;
    }();
    return table;
}

vbs::Variant ControlArrayObject::Item(const vbs::Variant& index) const {
    const int32_t i = vbs::ToLong(index);
    Control* control = find_(i);
    // The missing_ handler answers for absent indices when one is set; otherwise
    // ElementDoesNotExist is thrown.
    if (!control && missing_) return missing_(i);
    if (!control) throw vbs::ScriptError(RuntimeError::ElementDoesNotExist, QStringLiteral("Control array element doesn't exist"));
    return ControlValue(control);
}

// The controls are collected once, when enumeration starts. They are held through QPointer, so any
// destroyed during the loop are skipped.
std::unique_ptr<vbs::Enumerator> ControlArrayObject::Enumerate() {
    class Elements : public vbs::Enumerator {
    public:
        explicit Elements(std::vector<QPointer<Control>> controls) : controls_(std::move(controls)) {}
        bool Next(vbs::Variant& out) override {
            while (next_ < controls_.size()) {
                Control* control = controls_[next_++];
                if (!control) continue;
                out = ControlValue(control);
                return true;
            }
            return false;
        }

    private:
        std::vector<QPointer<Control>> controls_;
        size_t next_ = 0;
    };
    std::vector<QPointer<Control>> controls;
    // Indices with no control behind them are left out.
    for (int index : indices_())
        if (Control* control = find_(index)) controls.emplace_back(control);
    return std::make_unique<Elements>(std::move(controls));
}

const vbs::MemberTable& PictureObject::Members() {
    static const vbs::MemberTable table = [] {
        vbs::MemberTable t(QStringLiteral("Picture"));
        t.Property(QStringLiteral("Width"), [](vbs::Object& self, vbs::Args) {
            // Width and Height are the image's size in pixels.
            return vbs::Variant::Long(Of(self).picture_.Image().width());
        });
        t.Property(QStringLiteral("Height"), [](vbs::Object& self, vbs::Args) {
            return vbs::Variant::Long(Of(self).picture_.Image().height());
        });
        return t;
    }();
    return table;
}

} // namespace storyloom
