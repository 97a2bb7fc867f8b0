#pragma once
#include "physics/dynamics/joints/PhysGearJointDef.h"
#include "physics/dynamics/joints/PhysJacobian.h"
#include "physics/dynamics/joints/PhysAnchoredJoint.h"

namespace physics::dynamics::joints {

class PhysPrismaticJoint;
class PhysRevoluteJoint;

// Acts between the two coupled joints' bodyB bodies; each coupled joint's
// bodyA is that side's ground.
class PhysGearJoint : public PhysAnchoredJoint {
public:
    double m_impulse = 0;
    double m_mass = 0;
    double m_ratio = 1;
    double m_constant = 0;
    PhysJacobian m_J;
    common::math::PhysVec2 m_groundAnchor2;
    common::math::PhysVec2 m_groundAnchor1;
    PhysPrismaticJoint* m_prismatic2 = nullptr;
    PhysRevoluteJoint* m_revolute2 = nullptr;
    PhysPrismaticJoint* m_prismatic1 = nullptr;
    PhysRevoluteJoint* m_revolute1 = nullptr;
    PhysBody* m_ground2 = nullptr;
    PhysBody* m_ground1 = nullptr;

    // Raises "Invalid Cast" for a coupled joint that is neither revolute nor
    // prismatic, and a TextError for a missing one.
    explicit PhysGearJoint(const PhysGearJointDef& def);

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    bool solvePositionConstraints(double baumgarte) override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    double getReactionTorque(double inv_dt) const override;

    void setRatio(double ratio) { m_ratio = ratio; }
    double getRatio() const { return m_ratio; }
    // Whether this gear couples the given joint.
    bool uses(const PhysJoint* joint) const;

private:
    const PhysJoint* m_joint1 = nullptr;
    const PhysJoint* m_joint2 = nullptr;
    double coordinate1() const;
    double coordinate2() const;
};

}  // namespace physics::dynamics::joints
