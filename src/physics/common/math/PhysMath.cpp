#include "physics/common/math/PhysMath.h"

#include <cmath>
#include <random>

namespace physics::common::math {

namespace {
std::mt19937& generator() {
    static std::mt19937 gen(5489u);
    return gen;
}

// Uniform in [0, 1) from 53 random bits.
double unit() {
    std::uint64_t hi = generator()() >> 5;
    std::uint64_t lo = generator()() >> 6;
    return static_cast<double>(hi * 67108864u + lo) * (1.0 / 9007199254740992.0);
}
}  // namespace

bool PhysMath::isValid(double x) { return !std::isnan(x) && !std::isinf(x); }

double PhysMath::distance(const PhysVec2& a, const PhysVec2& b) { return std::sqrt(distanceSquared(a, b)); }

double PhysMath::random() { return 2.0 * unit() - 1.0; }

double PhysMath::randomRange(double lo, double hi) { return lo + unit() * (hi - lo); }

int PhysMath::nextPowerOfTwo(int x) {
    // Logical shifts on the 32-bit pattern.
    std::uint32_t u = static_cast<std::uint32_t>(x);
    u |= u >> 1;
    u |= u >> 2;
    u |= u >> 4;
    u |= u >> 8;
    u |= u >> 16;
    return static_cast<int>(u + 1u);
}

void PhysMath::resetStatics(std::uint32_t seed) { generator().seed(seed); }

}  // namespace physics::common::math
