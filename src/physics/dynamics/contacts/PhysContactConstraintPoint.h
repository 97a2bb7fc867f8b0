#pragma once
#include "physics/common/math/PhysVec2.h"

namespace physics::dynamics::contacts {

// One point of a contact constraint: its masses, accumulated impulses and
// its offsets from the two centres of mass.
class PhysContactConstraintPoint {
public:
    double velocityBias = 0;
    double equalizedMass = 0;
    double tangentMass = 0;
    double normalMass = 0;
    double tangentImpulse = 0;
    double normalImpulse = 0;
    common::math::PhysVec2 rB;
    common::math::PhysVec2 rA;
    common::math::PhysVec2 localPoint;
};

}  // namespace physics::dynamics::contacts
