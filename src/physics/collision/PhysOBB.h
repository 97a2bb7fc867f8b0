#pragma once
#include "physics/common/math/PhysMat22.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// An oriented box: rotation, centre and half-widths along its own axes.
class PhysOBB {
public:
    common::math::PhysMat22 R;
    common::math::PhysVec2 center;
    common::math::PhysVec2 extents;
};

}  // namespace physics::collision
