/*
 * Sets up and solves the distance joint. The definition measures its rest length from two world
 * anchors. Each step, initVelocityConstraints caches the unit direction m_u and the effective
 * mass, switches to a softened mass and bias when a frequency is set, and warm starts from the
 * last impulse. The velocity pass then drives the relative anchor speed along m_u to zero, and the
 * position pass corrects the length only for rigid joints.
 */
#include "physics/dynamics/joints/PhysDistanceJoint.h"

#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/joints/PhysJointMath.h"

namespace physics::dynamics::joints {

using common::PhysSettings;

void PhysDistanceJointDef::initialize(PhysBody* bA, PhysBody* bB, const PhysVec2& anchorA, const PhysVec2& anchorB) {
    bodyA = bA;
    bodyB = bB;
    localAnchorA.setV(bA->getLocalPoint(anchorA));
    localAnchorB.setV(bB->getLocalPoint(anchorB));
    const PhysVec2 d = anchorB - anchorA;
    // The rest length is the current anchor distance, e.g. anchors (0, 0) and (3, 4) give 5.
    length = std::sqrt(d.x * d.x + d.y * d.y);
    frequencyHz = 0;
    dampingRatio = 0;
}

PhysDistanceJoint::PhysDistanceJoint(const PhysDistanceJointDef& def)
    : PhysAnchoredJoint(def, def.localAnchorA, def.localAnchorB),
      PhysSpring(def.frequencyHz, def.dampingRatio),
      m_length(def.length) {}

void PhysDistanceJoint::initVelocityConstraints(const PhysTimeStep& step) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 r1 = anchorArm(bA, m_localAnchor1);
    const PhysVec2 r2 = anchorArm(bB, m_localAnchor2);
    m_u = bB->m_sweep.c + r2 - bA->m_sweep.c - r1;
    const double length = m_u.length();
    // Anchors closer than a slop have no reliable direction, so m_u is zeroed and the row applies
    // nothing.
    if (length > PhysSettings::phys_linearSlop) {
        m_u.multiply(1.0 / length);
    } else {
        m_u.setZero();
    }
    const double cr1u = cross(r1, m_u);
    const double cr2u = cross(r2, m_u);
    const double invMass = bA->m_invMass + bA->m_invI * cr1u * cr1u + bB->m_invMass + bB->m_invI * cr2u * cr2u;
    // When both inverse masses and inertias are zero, the mass stays 0 instead of dividing by
    // zero.
    m_mass = invMass != 0 ? 1.0 / invMass : 0;

    if (m_frequencyHz > 0) {
        const double C = length - m_length;
        const double k = soften(m_mass, step.dt);
        m_bias = C * step.dt * k * m_gamma;
        // The spring replaces the rigid mass with 1/(invMass + m_gamma), and the bias carries the
        // length error C.
        m_mass = invMass + m_gamma;
        m_mass = m_mass != 0 ? 1.0 / m_mass : 0;
    }

    if (step.warmStarting) {
        // The last step's impulse is scaled by step.dtRatio before it is applied again along the
        // new direction.
        m_impulse *= step.dtRatio;
        const PhysVec2 P = m_impulse * m_u;
        applyPair(bA, bB, P, cross(r1, P), cross(r2, P));
    } else {
        m_impulse = 0;
    }
}

void PhysDistanceJoint::solveVelocityConstraints(const PhysTimeStep&) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 r1 = anchorArm(bA, m_localAnchor1);
    const PhysVec2 r2 = anchorArm(bB, m_localAnchor2);
    const PhysVec2 vpA = bA->m_linearVelocity + cross(bA->m_angularVelocity, r1);
    const PhysVec2 vpB = bB->m_linearVelocity + cross(bB->m_angularVelocity, r2);
    const double Cdot = dot(m_u, vpB - vpA);
    // m_bias and m_gamma * m_impulse add the spring terms to the rigid row.
    const double impulse = -m_mass * (Cdot + m_bias + m_gamma * m_impulse);
    m_impulse += impulse;
    const PhysVec2 P = impulse * m_u;
    applyPair(bA, bB, P, cross(r1, P), cross(r2, P));
}

bool PhysDistanceJoint::solvePositionConstraints(double) {
    // Springs are left to the velocity pass and always report satisfied.
    if (m_frequencyHz > 0) return true;
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 r1 = anchorArm(bA, m_localAnchor1);
    const PhysVec2 r2 = anchorArm(bB, m_localAnchor2);
    PhysVec2 d = bB->m_sweep.c + r2 - bA->m_sweep.c - r1;
    const double length = d.length();
    // Coinciding anchors have no direction to correct along.
    if (length > 0) d.multiply(1.0 / length);
    // Each iteration's correction is capped at ±maxLinearCorrection, and the joint reports done
    // once the capped error is under a slop.
    const double C = clampTo(length - m_length, -PhysSettings::phys_maxLinearCorrection,
                             PhysSettings::phys_maxLinearCorrection);
    const double impulse = -m_mass * C;
    m_u = d;
    const PhysVec2 P = impulse * m_u;
    applyPairPosition(bA, bB, P, cross(r1, P), cross(r2, P));
    return std::abs(C) < PhysSettings::phys_linearSlop;
}

PhysVec2 PhysDistanceJoint::getReactionForce(double inv_dt) const { return (inv_dt * m_impulse) * m_u; }

}  // namespace physics::dynamics::joints
