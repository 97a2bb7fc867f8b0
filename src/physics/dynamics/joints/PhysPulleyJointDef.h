/*
 * Declares the settings that build a pulley joint: two ground anchors, two body-local anchors, the
 * rope lengths on each side with their maxima, and the ratio.
 */
#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/joints/PhysJoint.h"
#include "physics/dynamics/joints/PhysJointDef.h"

namespace physics::dynamics::joints {

// Two bodies hanging from two ground points on one rope: lengthA + ratio·lengthB stays constant.
class PhysPulleyJointDef : public PhysJointDef {
public:
    // Weight of side B in lengthA + ratio·lengthB; with 1, rope paid out on one side is taken in
    // on the other.
    double ratio = 1.0;
    double maxLengthB = 0.0;
    double lengthB = 0.0;
    double maxLengthA = 0.0;
    double lengthA = 0.0;
    // The defaults hang body A from (-1, 1) and body B from (1, 1), each attached one unit to its
    // outer side.
    common::math::PhysVec2 localAnchorB{1, 0};
    common::math::PhysVec2 localAnchorA{-1, 0};
    common::math::PhysVec2 groundAnchorB{1, 1};
    common::math::PhysVec2 groundAnchorA{-1, 1};

    PhysPulleyJointDef() {
        type = PhysJoint::e_pulleyJoint;
        // The default lets the two connected bodies collide with each other.
        collideConnected = true;
    }
    void initialize(PhysBody* bA, PhysBody* bB, const common::math::PhysVec2& gaA, const common::math::PhysVec2& gaB,
                    const common::math::PhysVec2& anchorA, const common::math::PhysVec2& anchorB, double r);
};

}  // namespace physics::dynamics::joints
