#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace storyloom {

class Control;

// The properties and methods of one control kind, by the names scripts use
// (looked up without regard to letter case). Each kind builds its table once,
// starting from the table of the kind it extends.
class MemberTable {
public:
    using Getter = std::function<QVariant(const Control&)>;
    using Setter = std::function<void(Control&, const QVariant&)>;
    using Caller = std::function<QVariant(Control&, const QVariantList&)>;

    struct Member {
        QString name;
        Getter get;    // empty: cannot be read
        Setter set;    // empty: read-only
        Caller call;   // set for methods only
        int minArgs = 0;
        int maxArgs = 0;
    };

    template <class T>
    MemberTable& Property(const char* name, std::function<QVariant(const T&)> get,
                          std::function<void(T&, const QVariant&)> set = {}) {
        Member m;
        m.name = QString::fromLatin1(name);
        m.get = [get](const Control& c) { return get(static_cast<const T&>(c)); };
        if (set) m.set = [set](Control& c, const QVariant& v) { set(static_cast<T&>(c), v); };
        return Insert(std::move(m));
    }

    template <class T>
    MemberTable& Method(const char* name, int minArgs, int maxArgs,
                        std::function<QVariant(T&, const QVariantList&)> call) {
        Member m;
        m.name = QString::fromLatin1(name);
        m.call = [call](Control& c, const QVariantList& args) { return call(static_cast<T&>(c), args); };
        m.minArgs = minArgs;
        m.maxArgs = maxArgs;
        return Insert(std::move(m));
    }

    const Member* Find(const QString& name) const;
    QStringList Names() const;

private:
    MemberTable& Insert(Member member);
    QHash<QString, Member> byLowerName_;
};

} // namespace storyloom
