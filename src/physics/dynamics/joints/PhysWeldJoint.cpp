/*
 * Solves a weld that holds two body anchors together at a fixed relative angle, as one 3x3 block
 * of two point rows and one angle row. initVelocityConstraints fills the mass from the current
 * arms and warm-starts the stored impulse. solveVelocityConstraints removes the relative anchor
 * velocity and the relative spin in one solve, adding the result to m_impulse.
 * solvePositionConstraints refills the mass and removes the measured position and angle error
 * directly on the sweeps. The reaction getters scale m_impulse by inv_dt.
 */
#include "physics/dynamics/joints/PhysWeldJoint.h"

#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/joints/PhysJointMath.h"

namespace physics::dynamics::joints {

using common::PhysSettings;
using common::math::PhysVec3;

// The world anchor is stored in each body's local frame, and the current relative angle becomes
// the one to hold.
void PhysWeldJointDef::initialize(PhysBody* bA, PhysBody* bB, const PhysVec2& anchor) {
    bodyA = bA;
    bodyB = bB;
    localAnchorA.setV(bA->getLocalPoint(anchor));
    localAnchorB.setV(bB->getLocalPoint(anchor));
    referenceAngle = bB->getAngle() - bA->getAngle();
}

// Same K = J·M⁻¹·Jᵀ as the pin joint, with the angle row always active; the lower triangle copies
// the upper.
void PhysWeldJoint::fillMass(const PhysVec2& rA, const PhysVec2& rB) {
    const double mA = m_bodyA->m_invMass, mB = m_bodyB->m_invMass, iA = m_bodyA->m_invI, iB = m_bodyB->m_invI;
    m_mass.col1.set(mA + mB + iA * rA.y * rA.y + iB * rB.y * rB.y, -iA * rA.x * rA.y - iB * rB.x * rB.y,
                    -iA * rA.y - iB * rB.y);
    m_mass.col2.set(m_mass.col1.y, mA + mB + iA * rA.x * rA.x + iB * rB.x * rB.x, iA * rA.x + iB * rB.x);
    m_mass.col3.set(m_mass.col1.z, m_mass.col2.z, iA + iB);
}

void PhysWeldJoint::initVelocityConstraints(const PhysTimeStep& step) {
    const PhysVec2 rA = anchorArm(m_bodyA, m_localAnchorA);
    const PhysVec2 rB = anchorArm(m_bodyB, m_localAnchorB);
    fillMass(rA, rB);
    if (step.warmStarting) {
        // The stored impulse is scaled by dtRatio and applied again before the velocity passes.
        m_impulse.multiply(step.dtRatio);
        const PhysVec2 P(m_impulse.x, m_impulse.y);
        applyPair(m_bodyA, m_bodyB, P, cross(rA, P) + m_impulse.z, cross(rB, P) + m_impulse.z);
    } else {
        m_impulse.setZero();
    }
}

void PhysWeldJoint::solveVelocityConstraints(const PhysTimeStep&) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 rA = anchorArm(bA, m_localAnchorA);
    const PhysVec2 rB = anchorArm(bB, m_localAnchorB);
    const PhysVec2 Cdot1 = bB->m_linearVelocity + cross(bB->m_angularVelocity, rB) - bA->m_linearVelocity -
                           cross(bA->m_angularVelocity, rA);
    const double Cdot2 = bB->m_angularVelocity - bA->m_angularVelocity;
    PhysVec3 impulse;
    // The anchor velocity and the spin are solved together, so neither row undoes the other.
    m_mass.solve33(impulse, -Cdot1.x, -Cdot1.y, -Cdot2);
    m_impulse.add(impulse);
    const PhysVec2 P(impulse.x, impulse.y);
    applyPair(bA, bB, P, cross(rA, P) + impulse.z, cross(rB, P) + impulse.z);
}

bool PhysWeldJoint::solvePositionConstraints(double) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 rA = anchorArm(bA, m_localAnchorA);
    const PhysVec2 rB = anchorArm(bB, m_localAnchorB);
    // C1 is the world gap between the anchors, and C2 is the angle drift from the reference.
    const PhysVec2 C1 = bB->m_sweep.c + rB - bA->m_sweep.c - rA;
    const double C2 = bB->m_sweep.a - bA->m_sweep.a - m_referenceAngle;
    const double positionError = C1.length();
    const double angularError = std::abs(C2);
    // The mass is refilled for the arms at the current positions, not those from the start of the
    // step.
    fillMass(rA, rB);
    PhysVec3 impulse;
    // The whole error is corrected in one solve, without clamping; the baumgarte argument is not
    // used.
    m_mass.solve33(impulse, -C1.x, -C1.y, -C2);
    const PhysVec2 P(impulse.x, impulse.y);
    applyPairPosition(bA, bB, P, cross(rA, P) + impulse.z, cross(rB, P) + impulse.z);
    // The errors were taken before the correction, so true means the weld was within slop on
    // entry.
    return positionError <= PhysSettings::phys_linearSlop && angularError <= PhysSettings::phys_angularSlop;
}

PhysVec2 PhysWeldJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchorA); }
PhysVec2 PhysWeldJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchorB); }
PhysVec2 PhysWeldJoint::getReactionForce(double inv_dt) const {
    return PhysVec2(inv_dt * m_impulse.x, inv_dt * m_impulse.y);
}

}  // namespace physics::dynamics::joints
