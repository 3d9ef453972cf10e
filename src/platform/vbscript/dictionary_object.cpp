/*
 * Implements Scripting.Dictionary over two containers that must stay in step: entries_ holds key
 * and item pairs in the order they were added, and positions_ maps each key's lookup text to its
 * index in entries_. Every key is first turned into lookup text by LookupKey. Insert, RemoveAt,
 * Rename and RemoveAll each update both containers, so a lookup is one hash probe while the order
 * is kept. The member table exposes these helpers to scripts, and Enumerate walks a copy of the
 * keys.
 */
#include "platform/vbscript/dictionary_object.h"

#include "platform/vbscript/array_data.h"
#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/script_error.h"
#include "platform/vbscript/snapshot_enumerator.h"

namespace storyloom::vbs {

namespace {

// Mode 0 compares strings by character codes; SetCompareMode accepts any other non-negative mode,
// and all of them fold case.
constexpr int32_t kBinaryCompare = 0;

// A number as the same text whatever its subtype, so that 1, 1.0 and
// CCur(1) are one key.
QString NumberKey(double value) {
    // Seventeen significant digits tell every double apart, so distinct values never share a key:
    // 1 gives "n1" and 0.1 gives "n0.10000000000000001".
    return QStringLiteral("n") + QString::number(value, 'g', 17);
}

} // namespace

// The one-letter prefix per kind keeps kinds apart, so the string "1" ("s1") and the number 1
// ("n1") are different keys.
QString Dictionary::LookupKey(const Variant& key) const {
    switch (key.Type()) {
    case VarType::Empty: return QStringLiteral("e");
    case VarType::Null: return QStringLiteral("z");
    case VarType::String:
        // In text mode "ABC" and "abc" both become "sabc".
        return QLatin1Char('s') + (compareMode_ == kBinaryCompare ? key.AsString() : key.AsString().toCaseFolded());
    case VarType::Object:
        // An object's key is its address in hex, so two references to one object are the same key.
        return QStringLiteral("o") + QString::number(reinterpret_cast<quintptr>(key.AsObject()), 16);
    case VarType::Array:
    case VarType::Error: ThrowError(ScriptError::TypeMismatch);
    default: return NumberKey(ToDouble(key));
    }
}

qsizetype Dictionary::Find(const Variant& key) const {
    return positions_.value(LookupKey(key), -1);
}

qsizetype Dictionary::FindOrThrow(const Variant& key) const {
    const qsizetype position = Find(key);
    if (position < 0) ThrowError(ScriptError::ElementNotFound);
    return position;
}

// LookupKey and the duplicate check both run before anything changes, so a rejected key leaves the
// dictionary as it was.
void Dictionary::Insert(const Variant& key, const Variant& item) {
    const QString lookup = LookupKey(key);
    if (positions_.contains(lookup)) ThrowError(ScriptError::KeyAlreadyAssociated);
    // The new index is the size before push_back, which is the index the entry is about to take.
    positions_.insert(lookup, static_cast<qsizetype>(entries_.size()));
    entries_.push_back({key, item});
}

void Dictionary::RemoveAt(qsizetype position) {
    // The key is read from the entry before it is erased, because the entry is needed to rebuild
    // its lookup text.
    positions_.remove(LookupKey(entries_[position].key));
    entries_.erase(entries_.begin() + position);
    // Erasing shifts every later entry down by one, so each stored index above the removed one
    // drops by one. Removing index 1 of 3, for example, turns the stored 2 into 1.
    for (auto it = positions_.begin(); it != positions_.end(); ++it)
        if (it.value() > position) --it.value();
}

// Reading or writing the item of a key that is not there adds the key.
Variant& Dictionary::ItemFor(const Variant& key) {
    qsizetype position = Find(key);
    if (position < 0) {
        Insert(key, Variant());
        // Insert appends, so the new entry is the last one.
        position = static_cast<qsizetype>(entries_.size()) - 1;
    }
    // The reference points into entries_ and is only valid until the next insertion, which may
    // reallocate the vector.
    return entries_[position].item;
}

void Dictionary::Rename(const Variant& oldKey, const Variant& newKey) {
    const qsizetype position = FindOrThrow(oldKey);
    // The new lookup text is built before anything changes, so a type mismatch leaves the old key
    // in place. A new key equal to the old one counts as taken, because its lookup text is still
    // in positions_.
    const QString newLookup = LookupKey(newKey);
    if (positions_.contains(newLookup)) ThrowError(ScriptError::KeyAlreadyAssociated);
    positions_.remove(LookupKey(entries_[position].key));
    // The entry keeps its index, so a renamed key keeps its place in the order.
    positions_.insert(newLookup, position);
    entries_[position].key = newKey;
}

// The compare mode may change only while the dictionary is empty.
void Dictionary::SetCompareMode(int32_t mode) {
    // The lookup text of the stored keys was built under the old mode, so a change while entries
    // exist would make them unreachable.
    if (mode < 0 || !entries_.empty()) ThrowInvalidArgument();
    compareMode_ = mode;
}

// Builds a script array of either every key or every item in insertion order, picked by the member
// pointer.
Variant Dictionary::Column(Variant Entry::*member) const {
    std::vector<Variant> values;
    values.reserve(entries_.size());
    for (const Entry& e : entries_) values.push_back(e.*member);
    return Variant(ArrayData::FromValues(std::move(values)));
}

// The keys are copied first, so adding or removing keys during For Each does not change the walk.
std::unique_ptr<Enumerator> Dictionary::Enumerate() {
    std::vector<Variant> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) keys.push_back(e.key);
    return std::make_unique<SnapshotEnumerator>(std::move(keys));
}

const MemberTable& Dictionary::Members() {
    // The table is built once and shared by every dictionary.
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("Dictionary"));
        t.Method(QStringLiteral("Add"), 2, 2, [](Object& self, Args args) {
            Of(self).Insert(args[0], args[1]);
            return Variant();
        });
        t.Method(QStringLiteral("Exists"), 1, 1,
                 [](Object& self, Args args) { return Variant::Boolean(Of(self).Find(args[0]) >= 0); });
        t.Property(
            QStringLiteral("Item"), [](Object& self, Args args) { return Of(self).ItemFor(args[0]); },
            [](Object& self, Args args, const Variant& value) { Of(self).ItemFor(args[0]) = value; }, 1);
        // Key has no getter: a script can only assign to it, which renames a key.
        t.Property(QStringLiteral("Key"), {},
                   [](Object& self, Args args, const Variant& value) { Of(self).Rename(args[0], value); }, 1);
        t.Method(QStringLiteral("Items"), 0, 0, [](Object& self, Args) { return Of(self).Column(&Entry::item); });
        t.Method(QStringLiteral("Keys"), 0, 0, [](Object& self, Args) { return Of(self).Column(&Entry::key); });
        t.Method(QStringLiteral("Remove"), 1, 1, [](Object& self, Args args) {
            Dictionary& d = Of(self);
            d.RemoveAt(d.FindOrThrow(args[0]));
            return Variant();
        });
        t.Method(QStringLiteral("RemoveAll"), 0, 0, [](Object& self, Args) {
            // Both containers are cleared together so that no stale index stays behind.
            Of(self).entries_.clear();
            Of(self).positions_.clear();
            return Variant();
        });
        t.Property(QStringLiteral("Count"), [](Object& self, Args) {
            return Variant::Long(static_cast<int32_t>(Of(self).entries_.size()));
        });
        t.Property(
            QStringLiteral("CompareMode"), [](Object& self, Args) { return Variant::Long(Of(self).compareMode_); },
            [](Object& self, Args, const Variant& value) { Of(self).SetCompareMode(ToLong(value)); });
        // With Item as the default member, d(k) reads or writes the item of k.
        t.Default(QStringLiteral("Item"));
        return t;
    }();
    return table;
}

void AddDictionaryClass(BuiltinTable& table) {
    // Each call of the factory makes a new, empty dictionary.
    table.AddProgId(QStringLiteral("Scripting.Dictionary"), [](Context&) -> Ref<Object> { return MakeRef<Dictionary>(); });
}

} // namespace storyloom::vbs
