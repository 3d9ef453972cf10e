/*
 * Gives every control its common state and script access by name. Property, SetProperty and
 * CallMethod look the name up in the kind's MemberTable and turn a missing or mismatched entry
 * into a RuntimeError.
 */
#include "platform/ui/control.h"

#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"

namespace storyloom {

Control::Control(const QString& name, QObject* owner) : QObject(owner), name_(name) {}

Control::~Control() = default;

void Control::SetEnabled(bool enabled) { enabled_ = enabled; }

void Control::CopyStateFrom(const Control& other) {
    // The name and array index are identity, so they are not copied. The copy gets them through
    // its constructor and SetArrayIndex.
    enabled_ = other.enabled_;
    tag_ = other.tag_;
}

QVariant Control::Property(const QString& name) const {
    const auto* member = Members().Find(name);
    if (!member || !member->get) throw RuntimeError(RuntimeError::ObjectDoesntSupportProperty);
    return member->get(*this);
}

void Control::SetProperty(const QString& name, const QVariant& value) {
    const auto* member = Members().Find(name);
    // A method found under this name is not a property, so it is reported as unsupported rather
    // than read-only.
    if (!member || member->call) throw RuntimeError(RuntimeError::ObjectDoesntSupportProperty);
    if (!member->set) throw RuntimeError(RuntimeError::PropertyIsReadOnly);
    member->set(*this, value);
}

QVariant Control::CallMethod(const QString& name, const QVariantList& args) {
    const auto* member = Members().Find(name);
    if (!member || !member->call) throw RuntimeError(RuntimeError::ObjectDoesntSupportProperty);
    // Example: Play takes between 0 and 0 arguments, so a call with one argument throws 450.
    if (args.size() < member->minArgs || args.size() > member->maxArgs)
        throw RuntimeError(RuntimeError::WrongNumberOfArguments);
    return member->call(*this, args);
}

const MemberTable& Control::BaseMembers() {
    // Built once on first use and shared. Name and Index have no setter, so writing either one
    // throws 383.
    static const MemberTable table = [] {
        MemberTable t;
        t.Property<Control>("Name", [](const Control& c) { return QVariant(c.Name()); });
        t.Property<Control>("Index", [](const Control& c) { return QVariant(c.Index()); });
        t.Property<Control>(
            "Enabled", [](const Control& c) { return QVariant(c.Enabled()); },
            [](Control& c, const QVariant& v) { c.SetEnabled(PropertyToBool(v)); });
        t.Property<Control>(
            "Tag", [](const Control& c) { return QVariant(c.Tag()); },
            [](Control& c, const QVariant& v) { c.SetTag(PropertyToText(v)); });
        return t;
    }();
    return table;
}

const MemberTable& Control::Members() const { return BaseMembers(); }

} // namespace storyloom
