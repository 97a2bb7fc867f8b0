#pragma once
#include "physics/dynamics/joints/PhysJoint.h"
#include "physics/dynamics/joints/PhysJointDef.h"

namespace physics::dynamics::joints {

// Couples two revolute or prismatic joints: coordinate1 + ratio·coordinate2 stays constant.
class PhysGearJointDef : public PhysJointDef {
public:
    double ratio = 1.0;
    PhysJoint* joint2 = nullptr;
    PhysJoint* joint1 = nullptr;

    PhysGearJointDef() { type = PhysJoint::e_gearJoint; }
};

}  // namespace physics::dynamics::joints
