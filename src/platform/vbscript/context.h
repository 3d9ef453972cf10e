#pragma once

#include "platform/vbscript/extension_store.h"

namespace storyloom::vbs {

// The running engine as built-in functions see it.
class Context {
public:
    explicit Context(ExtensionStore& extensions) : extensions_(extensions) {}
    virtual ~Context() = default;

    // Per-engine state of a family of functions or of the host, created on
    // first use and kept as long as the engine (a reset keeps it).
    template <class T>
    T& State() {
        return extensions_.Get<T>();
    }

private:
    ExtensionStore& extensions_;
};

} // namespace storyloom::vbs
