#pragma once

#include "platform/runtime_error.h"
#include "platform/vbscript/ref_counted.h"

#include <QString>
#include <vector>

namespace storyloom {

// An ordered list of shared members with positions counted from 1 and an
// optional string key per member, the list both kinds of project variable
// live in. Add never looks at a member's name, so names may repeat; lookups
// by name are the callers' linear scans. Keys, when given, are unique and
// compared without regard to letter case.
//
// Failures are those of the run-time's own collection, so that a procedure
// boundary reports them in familiar words: a position outside 1..Count is
// "Subscript out of range" (9), an unknown key "Invalid procedure call or
// argument" (5), a key in use "This key is already associated with an
// element of this collection" (457).
template <class Member, class Value>
class KeyedCollection {
public:
    using MemberRef = vbs::Ref<Member>;

private:
    struct Entry {
        MemberRef member;
        QString foldedKey; // "" when filed by position only
    };

public:
    // Creates a member, appends it and returns it; a non-empty sKey also
    // files it under that key (the list is unchanged when the key is taken).
    MemberRef Add(const QString& Name, const Value& value, const QString& sKey = {}) {
        if (!sKey.isEmpty() && FindKey(sKey) >= 0)
            throw RuntimeError(kKeyInUse, QStringLiteral("This key is already associated with an element of this collection"));
        MemberRef member = vbs::MakeRef<Member>(Name, value);
        entries_.push_back({member, sKey.toCaseFolded()});
        return member;
    }

    const MemberRef& Item(int position) const { return entries_[IndexOf(position)].member; }
    const MemberRef& Item(const QString& sKey) const { return entries_[IndexOfKey(sKey)].member; }
    int Count() const { return static_cast<int>(entries_.size()); }

    // The members behind the removed one move up one position.
    void Remove(int position) { entries_.erase(entries_.begin() + IndexOf(position)); }
    void Remove(const QString& sKey) { entries_.erase(entries_.begin() + IndexOfKey(sKey)); }
    // Removes every member, first position first.
    void Clear() { entries_.clear(); }

    // NewEnum: the members in position order. The iterators are invalidated
    // by Add and Remove, like those of any vector.
    class Iterator {
    public:
        using Inner = typename std::vector<Entry>::const_iterator;
        explicit Iterator(Inner inner) : inner_(inner) {}
        const MemberRef& operator*() const { return inner_->member; }
        Iterator& operator++() {
            ++inner_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return inner_ == other.inner_; }

    private:
        Inner inner_;
    };
    Iterator begin() const { return Iterator(entries_.cbegin()); }
    Iterator end() const { return Iterator(entries_.cend()); }

private:
    static constexpr int kKeyInUse = 457;

    size_t IndexOf(int position) const {
        if (position < 1 || position > Count()) throw RuntimeError(RuntimeError::SubscriptOutOfRange);
        return static_cast<size_t>(position - 1);
    }
    qsizetype FindKey(const QString& sKey) const {
        const QString folded = sKey.toCaseFolded();
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].foldedKey.isEmpty() && entries_[i].foldedKey == folded) return static_cast<qsizetype>(i);
        return -1;
    }
    size_t IndexOfKey(const QString& sKey) const {
        const qsizetype index = sKey.isEmpty() ? -1 : FindKey(sKey);
        if (index < 0) throw RuntimeError(RuntimeError::InvalidProcedureCall);
        return static_cast<size_t>(index);
    }

    std::vector<Entry> entries_;
};

} // namespace storyloom
