#pragma once
#include "physics/dynamics/joints/PhysAxisJointDef.h"
#include "physics/dynamics/joints/PhysJoint.h"

namespace physics::dynamics::joints {

// bodyB slides along an axis fixed in bodyA and keeps its angle relative to bodyA.
class PhysPrismaticJointDef : public PhysAxisJointDef {
public:
    double referenceAngle = 0.0;

    PhysPrismaticJointDef() { type = PhysJoint::e_prismaticJoint; }
    // The axis definition, and bodyB's angle relative to bodyA now as the one to keep.
    void initialize(PhysBody* bA, PhysBody* bB, const common::math::PhysVec2& anchor,
                    const common::math::PhysVec2& axis);
};

}  // namespace physics::dynamics::joints
