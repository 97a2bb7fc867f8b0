#pragma once
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// One vertex of the distance simplex: the support points on A and B, their
// difference w = wB - wA, and its barycentric weight.
class PhysSimplexVertex {
public:
    common::math::PhysVec2 wA;
    common::math::PhysVec2 wB;
    common::math::PhysVec2 w;
    double a = 0;
    int indexA = 0;
    int indexB = 0;

    void set(const PhysSimplexVertex& other) { *this = other; }
};

}  // namespace physics::collision
