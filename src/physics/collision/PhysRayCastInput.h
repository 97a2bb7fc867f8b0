#pragma once
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// A ray segment from p1 (fraction 0) to p2 (fraction 1); hits may lie up to
// maxFraction along it.
class PhysRayCastInput {
public:
    common::math::PhysVec2 p1;
    common::math::PhysVec2 p2;
    double maxFraction = 1;

    PhysRayCastInput() = default;
    PhysRayCastInput(const common::math::PhysVec2& p1_, const common::math::PhysVec2& p2_, double maxFraction_ = 1)
        : p1(p1_), p2(p2_), maxFraction(maxFraction_) {}
};

}  // namespace physics::collision
