/*
 * Declares the line joint over PhysAxisJoint. It adds the two-row impulse, the mass matrix, the
 * solver steps and reaction getters that scale the stored impulses by inv_dt.
 */
#pragma once
#include "physics/common/math/PhysMat22.h"
#include "physics/dynamics/joints/PhysAxisJoint.h"
#include "physics/dynamics/joints/PhysLineJointDef.h"

namespace physics::dynamics::joints {

class PhysLineJoint : public PhysAxisJoint {
public:
    // x along m_perp (the line), y along m_axis (the limit).
    common::math::PhysVec2 m_impulse;
    common::math::PhysMat22 m_K;

    explicit PhysLineJoint(const PhysLineJointDef& def) : PhysAxisJoint(def) {}

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    bool solvePositionConstraints(double baumgarte) override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    // Scales the limit-row impulse m_impulse.y by inv_dt.
    double getReactionTorque(double inv_dt) const override { return inv_dt * m_impulse.y; }
    double getMaxMotorForce() const { return m_maxMotorForce; }

private:
    void fillK();
};

}  // namespace physics::dynamics::joints
