#pragma once
#include "physics/common/math/PhysVec2.h"

namespace physics::collision::shapes {

// Mass properties of a shape or body; I is about the local origin.
class PhysMassData {
public:
    double mass = 0;
    common::math::PhysVec2 center;
    double I = 0;
};

}  // namespace physics::collision::shapes
