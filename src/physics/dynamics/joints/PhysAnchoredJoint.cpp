/*
 * Gives an anchored joint's world anchors by mapping each body's stored local anchor through that
 * body's current transform.
 */
#include "physics/dynamics/joints/PhysAnchoredJoint.h"

#include "physics/dynamics/PhysBody.h"

namespace physics::dynamics::joints {

using common::math::PhysVec2;

PhysVec2 PhysAnchoredJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchor1); }
PhysVec2 PhysAnchoredJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchor2); }

}  // namespace physics::dynamics::joints
