/*
 * Stores members in a hash keyed by the lower-cased name, so Find matches any letter case while
 * each Member keeps its written name for Names.
 */
#include "platform/ui/member_table.h"

namespace storyloom {

MemberTable& MemberTable::Insert(Member member) {
    // A name already present, in any case, is replaced.
    byLowerName_.insert(member.name.toLower(), std::move(member));
    return *this;
}

const MemberTable::Member* MemberTable::Find(const QString& name) const {
    auto it = byLowerName_.constFind(name.toLower());
    return it == byLowerName_.constEnd() ? nullptr : &it.value();
}

QStringList MemberTable::Names() const {
    QStringList names;
    for (const auto& m : byLowerName_) names << m.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace storyloom
