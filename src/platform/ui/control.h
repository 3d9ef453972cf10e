#pragma once

#include "platform/ui/member_table.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace storyloom {

// What every control has, visible or not: the name it is known by, its index
// when it is an element of a control array, Enabled, Tag, and its properties
// and methods by name for scripts.
//
// Controls are owned by the window that holds them (through QObject
// parenthood), not by the arrays or containers that list them. An unloaded
// control is detached at once and deleted when control returns to the event
// loop, so that a handler running for it may finish safely.
class Control : public QObject {
public:
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& Name() const { return name_; }
    // Index within its control array; -1 for a control that is not an element.
    int Index() const { return index_; }

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    const QString& Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // Named access for scripts. Unknown names throw RuntimeError 438
    // ("Object doesn't support this property or method"); writing a
    // read-only property throws 383; a wrong argument count, 450.
    QVariant Property(const QString& name) const;
    void SetProperty(const QString& name, const QVariant& value);
    QVariant CallMethod(const QString& name, const QVariantList& args = {});
    virtual const MemberTable& Members() const;

    // For control arrays: a new control of the same kind with the same
    // properties and handlers, owned by the same window.
    virtual Control* Clone() const = 0;
    // Puts a freshly cloned element where its template is (its container,
    // its layer); Visible starts false for visible kinds.
    virtual void PlaceLike(const Control& element0) { (void)element0; }
    // Takes the control out of the window before it is deleted.
    virtual void Detach() { detached_ = true; }
    bool IsDetached() const { return detached_; }

    void SetArrayIndex(int index) { index_ = index; }

protected:
    Control(const QString& name, QObject* owner);
    // Copies the settable state (not the identity) of a control of the same kind.
    virtual void CopyStateFrom(const Control& other);

    static const MemberTable& BaseMembers();

    // Clone for a kind T constructed from (name, owner).
    template <class T>
    static Control* CloneOf(const T& self) {
        Control* copy = new T(self.Name(), self.parent());
        copy->CopyStateFrom(self);
        return copy;
    }

private:
    QString name_;
    int index_ = -1;
    bool enabled_ = true;
    bool detached_ = false;
    QString tag_;
};

} // namespace storyloom
