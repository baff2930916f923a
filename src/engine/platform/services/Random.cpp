#include "platform/services/Random.h"

#include <algorithm>
#include <cmath>

namespace cf {

namespace {

std::uint64_t splitmix64(std::uint64_t& counter) {
    std::uint64_t z = (counter += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) {
    // Four successive splitmix64 outputs are never all zero, the one state
    // xoshiro cannot leave.
    for (std::uint64_t& word : state_) word = splitmix64(seed);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Draws below 2^64 mod span would make the low values more likely; drop them.
    const std::uint64_t threshold = (0 - span) % span;
    for (;;) {
        const std::uint64_t draw = next();
        if (draw >= threshold) return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
    }
}

float Random::value() {
    // 24 bits fill a float's mantissa; dividing by the largest draw reaches
    // both 0 and exactly 1, and a correctly rounded division is the same everywhere.
    const auto draw = static_cast<std::uint32_t>(next() >> 40);
    return static_cast<float>(draw) / 16777215.0f;
}

float Random::range(float a, float b) {
    // An explicit fused multiply-add, so no compiler is free to round differently.
    const float result = std::fma(b - a, value(), a);
    return std::clamp(result, std::min(a, b), std::max(a, b));
}

}  // namespace cf
