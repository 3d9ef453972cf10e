#pragma once

#include "platform/vbscript/object.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace storyloom::vbs {

// The members of a kind of C++ object exposed to scripts: methods and
// properties by name, one of them the default. Built-in objects (Err,
// Dictionary, ...) and host objects describe themselves with it instead
// of writing FindMember and Invoke by hand.
class MemberTable {
public:
    using Reader = std::function<Variant(Object& self, Args args)>;
    using Writer = std::function<void(Object& self, Args args, const Variant& value)>;

    explicit MemberTable(QString typeName) : typeName_(std::move(typeName)) {}

    // A method taking minArgs..maxArgs arguments (maxArgs may be
    // kAnyArgumentCount); its value is returned for Get and ignored for Call.
    MemberTable& Method(const QString& name, int minArgs, int maxArgs, Reader call);
    // A property, read-only when `let` is empty; `indexes` is how many
    // arguments it takes ("Item(key)").
    MemberTable& Property(const QString& name, Reader get, Writer let = {}, int indexes = 0);
    // A property holding an object, assigned with Set.
    MemberTable& ObjectProperty(const QString& name, Reader get, Writer set, int indexes = 0);
    // Makes the member named `name` (added before) the default one.
    MemberTable& Default(const QString& name);

    const QString& TypeName() const { return typeName_; }
    MemberId Find(const QString& name) const;
    Variant Invoke(Object& self, MemberId member, Access access, Args args, const Variant* value) const;

private:
    struct Member {
        QString name;
        int minArgs = 0;
        int maxArgs = 0;
        Reader get;
        Writer let;
        Writer set;
    };
    MemberTable& Add(Member member);

    QString typeName_;
    std::vector<Member> members_; // index + 1 is the member's id; id 0 is the default
    QHash<QString, MemberId> ids_;
    MemberId default_ = kNoMember;
};

// Base of a C++ object whose members a static MemberTable describes:
//   class Counter : public NativeObject<Counter> {
//   public:
//       static const MemberTable& Members();   // built once
//   };
template <class Self>
class NativeObject : public Object {
public:
    QString TypeName() const override { return Self::Members().TypeName(); }
    MemberId FindMember(const QString& name) override { return Self::Members().Find(name); }
    Variant Invoke(MemberId member, Access access, Args args, const Variant* value) override {
        return Self::Members().Invoke(*this, member, access, args, value);
    }
    const void* MemberTableKey() const override { return &Self::Members(); }

protected:
    // Adapts a member function of Self to a MemberTable reader or writer.
    static Self& Of(Object& self) { return static_cast<Self&>(self); }
};

} // namespace storyloom::vbs
