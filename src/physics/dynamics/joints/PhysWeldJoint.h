/*
 * Declares the weld joint's state: two local anchors, the reference angle, the 3x3 effective mass
 * and the accumulated impulse used for warm starting and reaction reporting.
 */
#pragma once
#include "physics/common/math/PhysMat33.h"
#include "physics/common/math/PhysVec3.h"
#include "physics/dynamics/joints/PhysJoint.h"
#include "physics/dynamics/joints/PhysWeldJointDef.h"

namespace physics::dynamics::joints {

class PhysWeldJoint : public PhysJoint {
public:
    // Refilled by fillMass in the velocity init and again in each position pass.
    common::math::PhysMat33 m_mass;
    // x, y linear (world axes), z angular.
    common::math::PhysVec3 m_impulse;
    // B's angle minus A's that the joint holds.
    double m_referenceAngle = 0;
    common::math::PhysVec2 m_localAnchorB;
    common::math::PhysVec2 m_localAnchorA;

    explicit PhysWeldJoint(const PhysWeldJointDef& def)
        : PhysJoint(def),
          m_referenceAngle(def.referenceAngle),
          m_localAnchorB(def.localAnchorB),
          m_localAnchorA(def.localAnchorA) {}

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    bool solvePositionConstraints(double baumgarte) override;
    common::math::PhysVec2 getAnchorA() const override;
    common::math::PhysVec2 getAnchorB() const override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    // Scales the accumulated angle impulse by inv_dt.
    double getReactionTorque(double inv_dt) const override { return inv_dt * m_impulse.z; }

private:
    void fillMass(const common::math::PhysVec2& rA, const common::math::PhysVec2& rB);
};

}  // namespace physics::dynamics::joints
