#pragma once

#include "platform/runtime_error.h"
#include "platform/ui/control.h"

#include <QPointer>
#include <map>
#include <vector>

namespace storyloom {

// A control array: element 0 is the template made with the window and never
// shown; elements 1, 2, ... are loaded at run time as copies of it (same
// container, same properties and handlers, hidden) and unloaded again.
//
// Look elements up by index every time: an element may be unloaded by any
// handler that runs while events are let through.
template <class T>
class ControlArray {
public:
    explicit ControlArray(T* element0) {
        element0->SetArrayIndex(0);
        elements_[0] = element0;
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const QString& Name() const { return Item(0).Name(); }

    // The element, or RuntimeError "Control array element doesn't exist".
    T& Item(int index) const {
        T* element = Find(index);
        if (!element) throw RuntimeError(RuntimeError::ElementDoesNotExist);
        return *element;
    }
    T& operator[](int index) const { return Item(index); }
    T* Find(int index) const {
        auto it = elements_.find(index);
        return it == elements_.end() ? nullptr : it->second.data();
    }
    bool Exists(int index) const { return Find(index) != nullptr; }

    // Creates element index as a copy of element 0; "Object already loaded"
    // when it exists.
    T& Load(int index) {
        if (index < 0 || index > 32767) throw RuntimeError(RuntimeError::ElementDoesNotExist);
        if (Exists(index)) throw RuntimeError(RuntimeError::ObjectAlreadyLoaded);
        T& element0 = Item(0);
        auto* element = static_cast<T*>(element0.Clone());
        element->SetArrayIndex(index);
        element->PlaceLike(element0);
        elements_[index] = element;
        return *element;
    }

    // Takes the element out of the window; it is deleted once the event loop
    // runs again. Element 0 cannot be unloaded.
    void Unload(int index) {
        if (index == 0) throw RuntimeError(RuntimeError::CantUnloadDesignTimeControl);
        T& element = Item(index);
        elements_.erase(index);
        element.Detach();
        element.deleteLater();
    }

    // Unloads every element above index, the highest first.
    void UnloadAbove(int index = 0) {
        while (UBound() > index) Unload(UBound());
    }

    int UBound() const {
        Prune();
        return elements_.empty() ? -1 : elements_.rbegin()->first;
    }
    int Count() const {
        Prune();
        return int(elements_.size());
    }
    std::vector<int> Indices() const {
        Prune();
        std::vector<int> indices;
        for (const auto& [index, element] : elements_) indices.push_back(index);
        return indices;
    }

private:
    // Elements deleted with their window leave empty pointers behind.
    void Prune() const {
        std::erase_if(elements_, [](const auto& entry) { return entry.second.isNull(); });
    }

    mutable std::map<int, QPointer<T>> elements_;
};

} // namespace storyloom
