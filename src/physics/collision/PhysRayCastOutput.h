#pragma once
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// Where a ray hit: the surface normal and the fraction along p1→p2.
class PhysRayCastOutput {
public:
    common::math::PhysVec2 normal;
    double fraction = 0;
};

}  // namespace physics::collision
