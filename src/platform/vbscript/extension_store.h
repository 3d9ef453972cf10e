#pragma once

#include <memory>
#include <unordered_map>

namespace storyloom::vbs {

// One instance of any type T, created on first use: the place where a
// family of built-in functions or the host keeps its per-engine state (the
// random generator's seed, the dialogs to show message boxes with, ...)
// without the engine knowing the type.
class ExtensionStore {
public:
    template <class T>
    T& Get() {
        std::shared_ptr<void>& slot = items_[Key<T>()];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }

    std::unordered_map<const void*, std::shared_ptr<void>> items_;
};

} // namespace storyloom::vbs
