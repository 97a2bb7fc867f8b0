#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/joints/PhysJoint.h"
#include "physics/dynamics/joints/PhysJointDef.h"

namespace physics::dynamics::joints {

// Two bodies glued at a common anchor and a fixed relative angle.
class PhysWeldJointDef : public PhysJointDef {
public:
    double referenceAngle = 0;
    common::math::PhysVec2 localAnchorB;
    common::math::PhysVec2 localAnchorA;

    PhysWeldJointDef() { type = PhysJoint::e_weldJoint; }
    void initialize(PhysBody* bA, PhysBody* bB, const common::math::PhysVec2& anchor);
};

}  // namespace physics::dynamics::joints
