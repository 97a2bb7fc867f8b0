/*
 * Declares the pulley joint's solver state: the limit states, accumulated impulses and effective
 * masses of one pulley row and two side limit rows, the two rope directions m_u1 and m_u2, the two
 * ground anchors and the rope constants. The three solver overrides are declared here, and
 * getReactionTorque is defined inline.
 */
#pragma once
#include "physics/dynamics/joints/PhysAnchoredJoint.h"
#include "physics/dynamics/joints/PhysPulleyJointDef.h"

namespace physics::dynamics::joints {

// The rope only pulls: the pulley row and the two side limits act only while taut.
class PhysPulleyJoint : public PhysAnchoredJoint {
public:
    static inline double phys_minPulleyLength = 2.0;

    // Each limit state starts inactive, so the pulley row and both side limits begin with no
    // contribution.
    int m_limitState2 = e_inactiveLimit;
    int m_limitState1 = e_inactiveLimit;
    int m_state = e_inactiveLimit;
    double m_limitImpulse2 = 0;
    double m_limitImpulse1 = 0;
    double m_impulse = 0;
    double m_limitMass2 = 0;
    double m_limitMass1 = 0;
    double m_pulleyMass = 0;
    double m_maxLength2 = 0;
    double m_maxLength1 = 0;
    // With the default ratio of 1, both sides of the rope count equally.
    double m_ratio = 1;
    double m_constant = 0;
    common::math::PhysVec2 m_u2;
    common::math::PhysVec2 m_u1;
    common::math::PhysVec2 m_groundAnchor2;
    common::math::PhysVec2 m_groundAnchor1;
    PhysBody* m_ground = nullptr;

    explicit PhysPulleyJoint(const PhysPulleyJointDef& def);

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    bool solvePositionConstraints(double baumgarte) override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    // Always zero: a pulley joint reports no reaction torque.
    double getReactionTorque(double) const override { return 0; }

    double getRatio() const { return m_ratio; }
    double getLength1() const;
    double getLength2() const;
    common::math::PhysVec2 getGroundAnchorA() const;
    common::math::PhysVec2 getGroundAnchorB() const;

private:
    common::math::PhysVec2 groundPoint(const common::math::PhysVec2& anchor) const;
};

}  // namespace physics::dynamics::joints
