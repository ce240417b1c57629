#pragma once

#include <memory>
#include <utility>

namespace platform {

// Makes a shared object and, when its class has one, runs its
// postConstruct() step: work that calls virtual functions (which a C++
// constructor cannot dispatch to a subclass) runs there, once the object is
// complete.
template <class T, class... Args>
std::shared_ptr<T> create(Args&&... args)
{
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (requires { object->postConstruct(); })
        object->postConstruct();
    return object;
}

} // namespace platform
