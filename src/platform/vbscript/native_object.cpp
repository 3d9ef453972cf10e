/*
 * Implements the name table behind NativeObject: members are appended to a vector and found by
 * lowercased name, with ids starting at 1 so that 0 can mean the default member. Invoke resolves
 * and checks the id and argument count, then sends Get and Call to the reader and Let and Set to a
 * writer.
 */
#include "platform/vbscript/native_object.h"

#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/script_error.h"

namespace storyloom::vbs {

MemberTable& MemberTable::Add(Member member) {
    // A duplicate name overwrites the hash entry, so Find returns the later member while the
    // earlier one keeps its slot in the vector.
    ids_.insert(member.name.toLower(), static_cast<MemberId>(members_.size() + 1));
    members_.push_back(std::move(member));
    return *this;
}

MemberTable& MemberTable::Method(const QString& name, int minArgs, int maxArgs, Reader call) {
    return Add(Member{name, minArgs, maxArgs, std::move(call), {}, {}});
}

MemberTable& MemberTable::Property(const QString& name, Reader get, Writer let, int indexes) {
    return Add(Member{name, indexes, indexes, std::move(get), std::move(let), {}});
}

MemberTable& MemberTable::ObjectProperty(const QString& name, Reader get, Writer set, int indexes) {
    return Add(Member{name, indexes, indexes, std::move(get), {}, std::move(set)});
}

MemberTable& MemberTable::Default(const QString& name) {
    // Looks the name up now, so Default must come after that member's Add; an unknown name leaves
    // kNoMember, and default access then throws ObjectDoesNotSupportMember.
    default_ = Find(name);
    return *this;
}

MemberId MemberTable::Find(const QString& name) const {
    return ids_.value(name.toLower(), kNoMember);
}

Variant MemberTable::Invoke(Object& self, MemberId member, Access access, Args args, const Variant* value) const {
    if (member == kDefaultMember) member = default_;
    if (member <= 0 || member > static_cast<MemberId>(members_.size()))
        ThrowError(ScriptError::ObjectDoesNotSupportMember);
    const Member& m = members_[member - 1];
    if (args.size() < m.minArgs || (m.maxArgs != kAnyArgumentCount && args.size() > m.maxArgs))
        ThrowError(ScriptError::WrongArgumentCount, m.name);
    switch (access) {
    case Access::Get:
    case Access::Call:
        if (!m.get) ThrowError(ScriptError::ObjectDoesNotSupportMember, m.name);
        return m.get(self, args);
    case Access::Let:
        if (!m.let) ThrowError(ScriptError::ObjectDoesNotSupportMember, m.name);
        m.let(self, args, *value);
        return Variant();
    case Access::Set: {
        // Set falls back to the let writer, so a plain Property also accepts a Set assignment.
        const Writer& writer = m.set ? m.set : m.let;
        if (!writer) ThrowError(ScriptError::ObjectDoesNotSupportMember, m.name);
        writer(self, args, *value);
        return Variant();
    }
    }
    return Variant();
}

} // namespace storyloom::vbs
