/*
 * Gives Object its default behaviour: no collection support, plus Get and DefaultValue helpers
 * that go through FindMember and Invoke.
 */
#include "platform/vbscript/object.h"

#include "platform/vbscript/script_error.h"

namespace storyloom::vbs {

std::unique_ptr<Enumerator> Object::Enumerate() {
    ThrowError(ScriptError::ObjectNotCollection);
}

Variant Object::Get(const QString& name, Args args) {
    const MemberId id = FindMember(name);
    // An unknown name throws with the name rather than passing kNoMember on to Invoke.
    if (id == kNoMember) ThrowError(ScriptError::ObjectDoesNotSupportMember, name);
    return Invoke(id, Access::Get, args, nullptr);
}

Variant Object::DefaultValue() {
    return Invoke(kDefaultMember, Access::Get, {}, nullptr);
}

} // namespace storyloom::vbs
