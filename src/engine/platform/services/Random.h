#pragma once

#include <cstdint>

namespace cf {

// The game's one source of chance, seeded once per launch. The generator
// (xoshiro256**, seeded through splitmix64) and the conversions to ranges
// are our own, so one seed gives the same run on every platform and library
// version; replays and bug reports depend on that.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // Uniform integer in [a, b); a when b <= a.
    int range(int a, int b);
    // Uniform real in [a, b], both ends included.
    float range(float a, float b);
    // Uniform real in [0, 1], both ends included.
    float value();

private:
    std::uint64_t next();

    std::uint64_t state_[4];
};

}  // namespace cf
