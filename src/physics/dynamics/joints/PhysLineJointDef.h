#pragma once
#include "physics/dynamics/joints/PhysAxisJointDef.h"
#include "physics/dynamics/joints/PhysJoint.h"

namespace physics::dynamics::joints {

// bodyB's anchor slides along an axis fixed in bodyA; both bodies turn freely.
class PhysLineJointDef : public PhysAxisJointDef {
public:
    PhysLineJointDef() { type = PhysJoint::e_lineJoint; }
};

}  // namespace physics::dynamics::joints
