#pragma once

#include "platform/vbscript/native_object.h"

#include <QString>
#include <QtGlobal>

namespace storyloom {

// An integer project variable: a name the author declared in the editor and
// a 16-bit value that hotspot actions and conditions use as a flag. The
// lists, the script engine (which hands it to scripts under its own name)
// and any caller share one instance, so it is reference counted and scripts
// reach its Name and Value as properties.
class ClassVariable : public vbs::NativeObject<ClassVariable> {
public:
    ClassVariable() = default;
    ClassVariable(QString name, qint16 value) : name_(std::move(name)), value_(value) {}

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    qint16 Value() const { return value_; }
    void SetValue(qint16 value) { value_ = value; }

    static const vbs::MemberTable& Members();

private:
    QString name_;
    qint16 value_ = 0;
};

} // namespace storyloom
