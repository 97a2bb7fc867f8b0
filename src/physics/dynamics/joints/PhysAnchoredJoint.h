#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/joints/PhysJoint.h"

namespace physics::dynamics::joints {

// A joint that holds one point of each body (m_localAnchor1 in bodyA,
// m_localAnchor2 in bodyB); its world anchors are where those points are now.
class PhysAnchoredJoint : public PhysJoint {
public:
    common::math::PhysVec2 m_localAnchor2;
    common::math::PhysVec2 m_localAnchor1;

    explicit PhysAnchoredJoint(const PhysJointDef& def) : PhysJoint(def) {}
    PhysAnchoredJoint(const PhysJointDef& def, const common::math::PhysVec2& localAnchorA,
                      const common::math::PhysVec2& localAnchorB)
        : PhysJoint(def), m_localAnchor2(localAnchorB), m_localAnchor1(localAnchorA) {}

    common::math::PhysVec2 getAnchorA() const override;
    common::math::PhysVec2 getAnchorB() const override;
};

}  // namespace physics::dynamics::joints
