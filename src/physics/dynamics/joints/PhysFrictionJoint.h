/*
 * Declares the friction joint, whose accumulated linear and angular impulses are capped per step
 * by m_maxForce and m_maxTorque.
 */
#pragma once
#include "physics/common/math/PhysMat22.h"
#include "physics/dynamics/joints/PhysFrictionJointDef.h"
#include "physics/dynamics/joints/PhysJoint.h"

namespace physics::dynamics::joints {

class PhysFrictionJoint : public PhysJoint {
public:
    double m_maxTorque = 0;
    double m_maxForce = 0;
    double m_angularImpulse = 0;
    // Accumulated across velocity iterations and carried between steps for warm starting; after
    // each solve its length is at most dt * m_maxForce.
    common::math::PhysVec2 m_linearImpulse;
    double m_angularMass = 0;
    // Inverse of the 2×2 point mass matrix, rebuilt each step.
    common::math::PhysMat22 m_linearMass;
    common::math::PhysVec2 m_localAnchorB;
    common::math::PhysVec2 m_localAnchorA;

    explicit PhysFrictionJoint(const PhysFrictionJointDef& def);

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    // There is no position pass, because friction acts only on velocities.
    bool solvePositionConstraints(double) override { return true; }
    common::math::PhysVec2 getAnchorA() const override;
    common::math::PhysVec2 getAnchorB() const override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    double getReactionTorque(double inv_dt) const override { return m_angularImpulse * inv_dt; }

    double getMaxTorque() const { return m_maxTorque; }
    void setMaxTorque(double torque) { m_maxTorque = torque; }
    double getMaxForce() const { return m_maxForce; }
    void setMaxForce(double force) { m_maxForce = force; }
};

}  // namespace physics::dynamics::joints
