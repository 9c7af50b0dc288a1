#pragma once

#include <memory>

namespace wimbly {

// Something that a weak handle can point at: it holds a token that dies with it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<char> Token() const { return token_; }
    // Called as destruction begins, so that handles read as empty from then on.
    void EndLifetime() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

// A weak handle to an object or component. It reads as empty once its target is destroyed, so
// that a callback or a stored field never reaches freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            target_ = target;
            token_ = target->Token();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace wimbly
