#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/joints/PhysJoint.h"
#include "physics/dynamics/joints/PhysJointDef.h"

namespace physics::dynamics::joints {

// Brakes relative sliding and turning at one point up to a force and a torque.
class PhysFrictionJointDef : public PhysJointDef {
public:
    double maxTorque = 0.0;
    double maxForce = 0.0;
    common::math::PhysVec2 localAnchorB;
    common::math::PhysVec2 localAnchorA;

    PhysFrictionJointDef() { type = PhysJoint::e_frictionJoint; }
    void initialize(PhysBody* bA, PhysBody* bB, const common::math::PhysVec2& anchor);
};

}  // namespace physics::dynamics::joints
