/*
 * Declares the prismatic joint over PhysAxisJoint, adding the three-row impulse, the 3x3 mass
 * matrix and the angle to keep between the bodies.
 */
#pragma once
#include "physics/common/math/PhysMat33.h"
#include "physics/common/math/PhysVec3.h"
#include "physics/dynamics/joints/PhysAxisJoint.h"
#include "physics/dynamics/joints/PhysPrismaticJointDef.h"

namespace physics::dynamics::joints {

class PhysPrismaticJoint : public PhysAxisJoint {
public:
    // x along m_perp (the line), y the rotation lock, z along m_axis (the limit).
    common::math::PhysVec3 m_impulse;
    common::math::PhysMat33 m_K;
    // bodyB's angle minus bodyA's that the angular row holds, copied from the definition's
    // referenceAngle.
    double m_refAngle = 0;

    explicit PhysPrismaticJoint(const PhysPrismaticJointDef& def)
        : PhysAxisJoint(def), m_refAngle(def.referenceAngle) {}

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    bool solvePositionConstraints(double baumgarte) override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    // The angular-row impulse of the step, turned into a torque.
    double getReactionTorque(double inv_dt) const override { return inv_dt * m_impulse.y; }

private:
    void fillK();
};

}  // namespace physics::dynamics::joints
