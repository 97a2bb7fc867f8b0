#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/joints/PhysJoint.h"
#include "physics/dynamics/joints/PhysJointDef.h"

namespace physics::dynamics::joints {

// Drags a point of bodyB towards a world target with a soft spring of bounded force.
class PhysMouseJointDef : public PhysJointDef {
public:
    double dampingRatio = 0.7;
    double frequencyHz = 5.0;
    double maxForce = 0.0;
    common::math::PhysVec2 target;

    PhysMouseJointDef() { type = PhysJoint::e_mouseJoint; }
};

}  // namespace physics::dynamics::joints
