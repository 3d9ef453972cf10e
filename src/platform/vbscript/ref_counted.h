#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace storyloom::vbs {

// Base of everything a Variant can hold by reference (arrays, objects).
// Scripts run on one thread, so the count is a plain integer. The last
// Release destroys the object at once (scripts rely on Class_Terminate
// running when the last reference goes), but never recursively: releases
// that happen while another object is being destroyed are queued, so that
// freeing a long chain of objects or deeply nested arrays cannot exhaust
// the stack.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void AddRef() noexcept { ++references_; }
    void Release() noexcept;
    uint32_t ReferenceCount() const noexcept { return references_; }

protected:
    virtual ~RefCounted() = default;

    // Called when the last reference has gone. The default deletes the
    // object; an object that runs code first (a script class's terminator)
    // may take a reference while it does and drop it with DropReference.
    virtual void Destroy() noexcept { delete this; }
    uint32_t DropReference() noexcept { return --references_; }

private:
    uint32_t references_ = 0;
};

// An owning pointer to a RefCounted object.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    explicit Ref(T* object) noexcept : object_(object) {
        if (object_) object_->AddRef();
    }
    Ref(const Ref& other) noexcept : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    // Only from a Ref of a derived type, so that a Ref<Subclass> picks the
    // right one of Variant's constructors.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) noexcept : Ref(static_cast<T*>(other.Get())) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U>&& other) noexcept : object_(other.Detach()) {}
    ~Ref() {
        if (object_) object_->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* Get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    bool operator==(const Ref& other) const noexcept { return object_ == other.object_; }

    // Gives up ownership without releasing.
    T* Detach() noexcept { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};

template <class T, class... A>
Ref<T> MakeRef(A&&... args) {
    return Ref<T>(new T(std::forward<A>(args)...));
}

} // namespace storyloom::vbs
