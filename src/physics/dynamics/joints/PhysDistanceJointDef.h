#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/joints/PhysJoint.h"
#include "physics/dynamics/joints/PhysJointDef.h"

namespace physics::dynamics::joints {

// Two anchors held at a distance, rigidly or (frequencyHz > 0) as a damped spring.
class PhysDistanceJointDef : public PhysJointDef {
public:
    double dampingRatio = 0.0;
    double frequencyHz = 0.0;
    double length = 1.0;
    common::math::PhysVec2 localAnchorB;
    common::math::PhysVec2 localAnchorA;

    PhysDistanceJointDef() { type = PhysJoint::e_distanceJoint; }
    // Bodies and world anchors; the length is their distance and the spring is reset.
    void initialize(PhysBody* bA, PhysBody* bB, const common::math::PhysVec2& anchorA,
                    const common::math::PhysVec2& anchorB);
};

}  // namespace physics::dynamics::joints
