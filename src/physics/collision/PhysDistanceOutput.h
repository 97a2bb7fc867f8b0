#pragma once
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// The closest points on A and B, their distance and the support iterations used.
class PhysDistanceOutput {
public:
    common::math::PhysVec2 pointA;
    common::math::PhysVec2 pointB;
    double distance = 0;
    int iterations = 0;
};

}  // namespace physics::collision
