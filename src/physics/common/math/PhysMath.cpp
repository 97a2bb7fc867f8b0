/*
 * Out-of-line PhysMath helpers: a finiteness test, distance, draws from the shared runtime
 * generator, and power-of-two rounding.
 */
#include "physics/common/math/PhysMath.h"

#include <cmath>

#include "runtime/Random.h"

namespace physics::common::math {

bool PhysMath::isValid(double x) { return !std::isnan(x) && !std::isinf(x); }

double PhysMath::distance(const PhysVec2& a, const PhysVec2& b) { return std::sqrt(distanceSquared(a, b)); }

double PhysMath::random() { return runtime::Random::shared().doubleRange(-1.0, 1.0); }

double PhysMath::randomRange(double lo, double hi) { return runtime::Random::shared().doubleRange(lo, hi); }

int PhysMath::nextPowerOfTwo(int x) {
    // Logical shifts on the 32-bit pattern.
    std::uint32_t u = static_cast<std::uint32_t>(x);
    // Each shift-or copies the highest set bit into every lower bit, so adding 1 gives the next
    // power above x: 5 (101) becomes 111 then 8, and 8 becomes 15 then 16.
    u |= u >> 1;
    u |= u >> 2;
    u |= u >> 4;
    u |= u >> 8;
    u |= u >> 16;
    return static_cast<int>(u + 1u);
}

}  // namespace physics::common::math
