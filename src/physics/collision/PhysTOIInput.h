#pragma once
#include "physics/collision/PhysDistanceProxy.h"
#include "physics/common/math/PhysSweep.h"

namespace physics::collision {

// The two shapes and sweeps of a time-of-impact query. The sweeps are the
// caller's (the bodies' own).
class PhysTOIInput {
public:
    PhysDistanceProxy proxyA;
    PhysDistanceProxy proxyB;
    common::math::PhysSweep* sweepA = nullptr;
    common::math::PhysSweep* sweepB = nullptr;
    double tolerance = 0;
};

}  // namespace physics::collision
