/*
 * Friction joint that resists relative sliding and turning at one shared anchor.
 * initVelocityConstraints builds and inverts the 2×2 point mass matrix and the angular mass, then
 * warm starts. Each velocity iteration solves the angular row first, then the linear row using the
 * updated spins, each clamped to what the step's force and torque allow. No position correction is
 * done.
 */
#include "physics/dynamics/joints/PhysFrictionJoint.h"

#include "physics/dynamics/joints/PhysJointMath.h"

namespace physics::dynamics::joints {

void PhysFrictionJointDef::initialize(PhysBody* bA, PhysBody* bB, const PhysVec2& anchor) {
    bodyA = bA;
    bodyB = bB;
    // One world point is stored in both frames, so the anchors start coincident.
    localAnchorA.setV(bA->getLocalPoint(anchor));
    localAnchorB.setV(bB->getLocalPoint(anchor));
}

PhysFrictionJoint::PhysFrictionJoint(const PhysFrictionJointDef& def)
    : PhysJoint(def),
      m_maxTorque(def.maxTorque),
      m_maxForce(def.maxForce),
      m_localAnchorB(def.localAnchorB),
      m_localAnchorA(def.localAnchorA) {
    m_linearMass.setZero();
}

void PhysFrictionJoint::initVelocityConstraints(const PhysTimeStep& step) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 rA = anchorArm(bA, m_localAnchorA);
    const PhysVec2 rB = anchorArm(bB, m_localAnchorB);
    const double mA = bA->m_invMass, mB = bB->m_invMass, iA = bA->m_invI, iB = bB->m_invI;
    // K maps a point impulse to the relative anchor velocity, and its inverse gives the impulse
    // that cancels that velocity.
    PhysMat22 K(PhysVec2(mA + mB, 0), PhysVec2(0, mA + mB));
    K.col1.x += iA * rA.y * rA.y + iB * rB.y * rB.y;
    K.col2.x += -iA * rA.x * rA.y - iB * rB.x * rB.y;
    K.col1.y += -iA * rA.x * rA.y - iB * rB.x * rB.y;
    K.col2.y += iA * rA.x * rA.x + iB * rB.x * rB.x;
    K.getInverse(m_linearMass);
    m_angularMass = iA + iB;
    // With no rotational inertia on either body, the angular mass stays 0 and the angular row does
    // nothing.
    if (m_angularMass > 0) m_angularMass = 1.0 / m_angularMass;

    if (step.warmStarting) {
        m_linearImpulse.multiply(step.dtRatio);
        m_angularImpulse *= step.dtRatio;
        const PhysVec2& P = m_linearImpulse;
        // The stored angular impulse joins each body's torque term as a pure couple.
        applyPair(bA, bB, P, cross(rA, P) + m_angularImpulse, cross(rB, P) + m_angularImpulse);
    } else {
        m_linearImpulse.setZero();
        m_angularImpulse = 0;
    }
}

void PhysFrictionJoint::solveVelocityConstraints(const PhysTimeStep& step) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 rA = anchorArm(bA, m_localAnchorA);
    const PhysVec2 rB = anchorArm(bB, m_localAnchorB);
    const double iA = bA->m_invI, iB = bB->m_invI;

    {
        const double Cdot = bB->m_angularVelocity - bA->m_angularVelocity;
        const double old = m_angularImpulse;
        const double maxImpulse = step.dt * m_maxTorque;
        // The accumulated torque impulse is clamped to ±dt * m_maxTorque.
        m_angularImpulse = clampTo(old - m_angularMass * Cdot, -maxImpulse, maxImpulse);
        const double impulse = m_angularImpulse - old;
        bA->m_angularVelocity -= iA * impulse;
        bB->m_angularVelocity += iB * impulse;
    }
    {
        const PhysVec2 Cdot = bB->m_linearVelocity + cross(bB->m_angularVelocity, rB) - bA->m_linearVelocity -
                              cross(bA->m_angularVelocity, rA);
        PhysVec2 impulse = multiply(m_linearMass, Cdot);
        impulse.negativeSelf();
        const PhysVec2 old = m_linearImpulse;
        m_linearImpulse.add(impulse);
        const double maxImpulse = step.dt * m_maxForce;
        // The linear impulse is clamped to a circle: dt 1/60 and force 60 give radius 1, so an
        // accumulated (3, 4) becomes (0.6, 0.8).
        if (m_linearImpulse.lengthSquared() > maxImpulse * maxImpulse) {
            m_linearImpulse.normalize();
            m_linearImpulse.multiply(maxImpulse);
        }
        impulse = m_linearImpulse - old;
        applyPair(bA, bB, impulse, cross(rA, impulse), cross(rB, impulse));
    }
}

PhysVec2 PhysFrictionJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchorA); }
PhysVec2 PhysFrictionJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchorB); }
PhysVec2 PhysFrictionJoint::getReactionForce(double inv_dt) const { return inv_dt * m_linearImpulse; }

}  // namespace physics::dynamics::joints
