#pragma once

#include <cstdint>

namespace platform {

// A small pseudo-random sequence that is the same on every machine for the
// same seed (the Park–Miller minimal standard generator, 16807 · x mod
// 2^31 − 1, computed in 64-bit integers), for pictures that must look alike
// everywhere such as the noise of a bitmap.
class SeededRandom {
public:
    explicit SeededRandom(std::int64_t seed);

    // The next value, 1 .. 2^31 − 2.
    std::uint32_t next();
    // The next value in low .. high (both included); low when high <= low.
    int nextInRange(int low, int high);

private:
    std::uint64_t state_;
};

} // namespace platform
