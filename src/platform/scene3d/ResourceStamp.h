#pragma once

#include "platform/core/Lifetime.h"

#include <atomic>
#include <cstdint>

namespace platform::scene3d {

// What the renderer needs to mirror a CPU-side resource (geometry, texture,
// line set) on the GPU: an id unique for the run, a version that grows with
// every change of the content, and a lifetime that ends with the resource,
// after which the renderer frees the GPU copy.
class ResourceStamp {
public:
    ResourceStamp() : id_(nextId()) {}
    ResourceStamp(const ResourceStamp&) = delete;
    ResourceStamp& operator=(const ResourceStamp&) = delete;

    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    // The content changed: the GPU copy is refreshed before its next use.
    void touch() { ++version_; }
    LifeRef alive() const { return lifetime_.ref(); }
    // Ends the current lifetime early: the renderer frees the GPU copies
    // made so far as if the resource were gone.
    void retire() { lifetime_.renew(); }

private:
    static std::uint64_t nextId()
    {
        static std::atomic<std::uint64_t> counter {0};
        return ++counter;
    }

    std::uint64_t id_;
    std::uint64_t version_ = 1;
    Lifetime lifetime_;
};

} // namespace platform::scene3d
