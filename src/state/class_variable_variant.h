#pragma once

#include "platform/vbscript/native_object.h"
#include "platform/vbscript/variant.h"

#include <QString>

namespace storyloom {

// A variant project variable: any scalar script value (number, text,
// true/false, date, Empty) under a name. Only scripts and saved games use
// it. Shared like ClassVariable; a new one holds the Integer 0.
class ClassVariableVariant : public vbs::NativeObject<ClassVariableVariant> {
public:
    ClassVariableVariant() = default;
    ClassVariableVariant(QString name, vbs::Variant value) : name_(std::move(name)), value_(std::move(value)) {}

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    const vbs::Variant& Value() const { return value_; }
    // Keeps a copy of the value; arrays are copied on write, so later changes
    // to the caller's array do not reach the variable.
    void SetValue(const vbs::Variant& value) { value_ = value; }

    static const vbs::MemberTable& Members();

private:
    QString name_;
    vbs::Variant value_ = vbs::Variant::Integer(0);
};

} // namespace storyloom
