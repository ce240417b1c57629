#pragma once

#include <memory>

namespace platform {

// A weak handle on an owner's lifetime. Every registration the runtime keeps
// (listeners, timers, delayed calls, tweens) holds one; once the owner's
// lifetime has ended, the registration is skipped and dropped, never called.
// A default-constructed LifeRef is bound to nothing and always counts as alive.
class LifeRef {
public:
    LifeRef() = default;
    explicit LifeRef(std::weak_ptr<const void> token) : token_(std::move(token)), bound_(true) {}

    bool alive() const { return !bound_ || !token_.expired(); }
    bool bound() const { return bound_; }
    // True when both handles watch the same lifetime.
    bool sameAs(const LifeRef& other) const
    {
        return bound_ && other.bound_ && !token_.owner_before(other.token_) && !other.token_.owner_before(token_);
    }

private:
    std::weak_ptr<const void> token_;
    bool bound_ = false;
};

// The lifetime of one object. It ends when the object is destroyed, or earlier
// by renew(), which cuts every registration made so far and starts a new one.
// Copying an object gives the copy a lifetime of its own.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    LifeRef ref() const { return LifeRef(token_); }
    void renew() { token_ = std::make_shared<char>(0); }

private:
    std::shared_ptr<const void> token_;
};

} // namespace platform
