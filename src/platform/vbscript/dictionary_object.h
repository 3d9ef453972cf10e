#pragma once

#include "platform/vbscript/native_object.h"

#include <QHash>
#include <vector>

namespace storyloom::vbs {

// Scripting.Dictionary: items under unique keys, kept in the order they
// were added. Keys are strings (compared by character codes or, in text
// mode, ignoring case), numbers (by value, whatever their subtype),
// objects (by identity), Empty or Null. For Each walks the keys.
class Dictionary : public NativeObject<Dictionary> {
public:
    static const MemberTable& Members();
    std::unique_ptr<Enumerator> Enumerate() override;

private:
    struct Entry {
        Variant key;
        Variant item;
    };

    QString LookupKey(const Variant& key) const;
    // Position of the key in entries_, or -1.
    qsizetype Find(const Variant& key) const;
    qsizetype FindOrThrow(const Variant& key) const;
    void Insert(const Variant& key, const Variant& item);
    void RemoveAt(qsizetype position);
    Variant& ItemFor(const Variant& key);
    void Rename(const Variant& oldKey, const Variant& newKey);
    void SetCompareMode(int32_t mode);
    Variant Column(Variant Entry::*member) const;

    std::vector<Entry> entries_;
    QHash<QString, qsizetype> positions_;
    int32_t compareMode_ = 0;
};

} // namespace storyloom::vbs
