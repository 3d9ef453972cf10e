#pragma once

#include "platform/ui/picture.h"
#include "platform/vbscript/native_object.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace storyloom {

class Control;

// A control as scripts see it: its named properties and methods (the ones
// the control's own member table lists), read, written and called by name.
// The control may be unloaded while a script still holds it; the object then
// answers every use with "Object required" instead of touching freed memory.
class ControlObject : public vbs::Object {
public:
    explicit ControlObject(Control* control);

    Control* Target() const { return control_.data(); }

    QString TypeName() const override;
    vbs::MemberId FindMember(const QString& name) override;
    vbs::Variant Invoke(vbs::MemberId member, vbs::Access access, vbs::Args args,
                        const vbs::Variant* value) override;

private:
    Control& Alive() const;

    QPointer<Control> control_;
    std::vector<QString> names_; // index + 1 is the member id handed to the engine
};

// A control array as scripts see it: Hotspot(3).Visible, Text.Count,
// For Each over the loaded elements. `find` gives the element at an index, or
// nullptr when none is loaded there ("Control array element doesn't exist").
class ControlArrayObject : public vbs::NativeObject<ControlArrayObject> {
public:
    using Finder = std::function<Control*(int index)>;
    using Indices = std::function<std::vector<int>()>;

    using Missing = std::function<vbs::Variant(int index)>;

    ControlArrayObject(Finder find, Indices indices) : find_(std::move(find)), indices_(std::move(indices)) {}
    // What an index without an element gives instead of the error, for
    // arrays whose elements scripts may load.
    void SetMissing(Missing missing) { missing_ = std::move(missing); }

    static const vbs::MemberTable& Members();
    std::unique_ptr<vbs::Enumerator> Enumerate() override;

private:
    vbs::Variant Item(const vbs::Variant& index) const;

    Finder find_;
    Indices indices_;
    Missing missing_;
};

// A picture handed to scripts by a Picture property, and taken back when a
// script assigns it to another control.
class PictureObject : public vbs::NativeObject<PictureObject> {
public:
    explicit PictureObject(Picture picture) : picture_(std::move(picture)) {}
    const Picture& Value() const { return picture_; }
    static const vbs::MemberTable& Members();

private:
    Picture picture_;
};

// The element of a control array, or the control itself, as a script value.
vbs::Variant ControlValue(Control* control);
// Values between scripts and control properties.
QVariant ToPropertyValue(const vbs::Variant& value);
vbs::Variant FromPropertyValue(const QVariant& value);

} // namespace storyloom
