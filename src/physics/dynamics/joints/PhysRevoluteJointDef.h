/*
 * Declares the settings that build a pin joint: the two local anchors, a reference angle and the
 * limit and motor values copied into the joint.
 */
#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/joints/PhysJoint.h"
#include "physics/dynamics/joints/PhysJointDef.h"

namespace physics::dynamics::joints {

// A pin between two bodies, with optional angle limits and motor.
class PhysRevoluteJointDef : public PhysJointDef {
public:
    double maxMotorTorque = 0.0;
    double motorSpeed = 0.0;
    bool enableMotor = false;
    double upperAngle = 0.0;
    // Both limits are measured from the reference angle, not from the bodies' absolute angles.
    double lowerAngle = 0.0;
    bool enableLimit = false;
    // The relative angle, B's minus A's, at which the joint angle reads zero; initialize sets it
    // from the bodies.
    double referenceAngle = 0.0;
    common::math::PhysVec2 localAnchorB;
    common::math::PhysVec2 localAnchorA;

    PhysRevoluteJointDef() { type = PhysJoint::e_revoluteJoint; }
    void initialize(PhysBody* bA, PhysBody* bB, const common::math::PhysVec2& anchor);
};

}  // namespace physics::dynamics::joints
