#pragma once
#include <cstdint>

namespace runtime {

// The one source of random numbers. Every random number of the game comes from
// Random::shared() so a seed makes a run repeatable; the generator is our own
// (xoshiro256** seeded through splitmix64), so a seed gives the same sequence on
// every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = defaultSeed) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    // Uniform double in [0, 1) (53 random bits).
    double nextDouble();
    // Uniform integer in [0, n); 0 when n <= 0.
    std::int32_t nextInt(std::int32_t n);
    // Uniform integer in [low, high], both included; the bounds may come in either order.
    std::int32_t intRange(std::int32_t low, std::int32_t high);
    // Uniform double in [low, high).
    double doubleRange(double low, double high) { return low + (high - low) * nextDouble(); }
    bool nextBool() { return (next() >> 63) != 0; }
    std::uint64_t next();

    // The process-wide generator.
    static Random& shared();
    static void seed(std::uint64_t seed) { shared().setSeed(seed); }
    // The process-wide generator back at defaultSeed.
    static void resetStatics() { shared().setSeed(defaultSeed); }

    static constexpr std::uint64_t defaultSeed = 0x5EEDC0DEULL;

private:
    std::uint64_t s_[4];
};

}  // namespace runtime
