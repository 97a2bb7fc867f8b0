/*
 * Declares the mouse joint, which keeps its own spring terms, target and anchor and overrides the
 * solver hooks. Its position pass does no work and always returns true.
 */
#pragma once
#include "physics/common/math/PhysMat22.h"
#include "physics/dynamics/joints/PhysJoint.h"
#include "physics/dynamics/joints/PhysMouseJointDef.h"
#include "physics/dynamics/joints/PhysSpring.h"

namespace physics::dynamics::joints {

// Acts on bodyB alone; bodyA only ties the joint into the graph.
class PhysMouseJoint : public PhysJoint, public PhysSpring {
public:
    // Bias factor per unit of position error, set each step from dt, the body's mass and gamma.
    double m_beta = 0;
    double m_maxForce = 0;
    // The anchor's offset from the target at the start of the step. The velocity pass feeds it in
    // through m_beta.
    common::math::PhysVec2 m_C;
    // Inverse of K, the 2x2 effective mass that the velocity pass multiplies by.
    common::math::PhysMat22 m_mass;
    common::math::PhysVec2 m_impulse;
    common::math::PhysVec2 m_target;
    common::math::PhysVec2 m_localAnchor;
    common::math::PhysMat22 K2;
    common::math::PhysMat22 K1;
    common::math::PhysMat22 K;

    explicit PhysMouseJoint(const PhysMouseJointDef& def);

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    bool solvePositionConstraints(double) override { return true; }
    common::math::PhysVec2 getAnchorA() const override { return m_target; }
    common::math::PhysVec2 getAnchorB() const override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    double getReactionTorque(double) const override { return 0; }

    void setMaxForce(double force) { m_maxForce = force; }
    double getMaxForce() const { return m_maxForce; }
    // Wakes a sleeping bodyB.
    void setTarget(const common::math::PhysVec2& target);
    const common::math::PhysVec2& getTarget() const { return m_target; }
};

}  // namespace physics::dynamics::joints
