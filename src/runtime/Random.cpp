/*
 * Implements the generator declared in Random.h. setSeed fills the four state words from
 * successive splitmix64 outputs, and next advances the xoshiro256** state and returns one 64-bit
 * output. nextDouble takes next's top 53 bits, and nextInt and intRange scale nextDouble.
 */
#include "runtime/Random.h"

#include <cmath>
#include <utility>

namespace runtime {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    // seed is a local copy that splitmix64 advances on every call, so each state word gets a
    // different output.
    for (auto& s : s_) s = splitmix64(seed);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::nextDouble() { return double(next() >> 11) * 0x1.0p-53; }

std::int32_t Random::nextInt(std::int32_t n) {
    if (n <= 0) return 0;
    return std::int32_t(std::floor(nextDouble() * double(n)));
}

std::int32_t Random::intRange(std::int32_t low, std::int32_t high) {
    if (low > high) std::swap(low, high);
    // The span is taken in 64 bits because low = INT32_MIN with high = INT32_MAX gives 2^32
    // values, which does not fit an int32.
    std::int64_t span = std::int64_t(high) - low + 1;
    return std::int32_t(low + std::int64_t(std::floor(nextDouble() * double(span))));
}

Random& Random::shared() {
    static Random random;
    return random;
}

}  // namespace runtime
