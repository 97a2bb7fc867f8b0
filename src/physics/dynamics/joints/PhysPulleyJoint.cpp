/*
 * Models a pulley: a rope runs from a ground point to an anchor on each body, and length1 +
 * ratio·length2 may not exceed m_constant. Each rope also has its own longest length. The ground
 * points are stored relative to the world's ground body and rebuilt from its position whenever
 * they are used. initVelocityConstraints measures both ropes, picks which of the three one-sided
 * rows are active, and caches their masses and directions. The velocity and position passes then
 * solve only those rows.
 */
#include "physics/dynamics/joints/PhysPulleyJoint.h"

#include <algorithm>
#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/joints/PhysJointMath.h"
#include "runtime/TextError.h"

namespace physics::dynamics::joints {

using common::PhysSettings;

namespace {
// A side without mass gets no row instead of an infinite one.
double reciprocal(double x) { return x != 0 ? 1.0 / x : 0; }

void pullVelocity(PhysBody* b, const PhysVec2& r, const PhysVec2& P) {
    b->m_linearVelocity.x += b->m_invMass * P.x;
    b->m_linearVelocity.y += b->m_invMass * P.y;
    b->m_angularVelocity += b->m_invI * cross(r, P);
}

void pullPosition(PhysBody* b, const PhysVec2& r, const PhysVec2& P) {
    b->m_sweep.c.x += b->m_invMass * P.x;
    b->m_sweep.c.y += b->m_invMass * P.y;
    b->m_sweep.a += b->m_invI * cross(r, P);
}

PhysVec2 pointVelocity(const PhysBody* b, const PhysVec2& r) {
    return b->m_linearVelocity + cross(b->m_angularVelocity, r);
}

// Unit direction from the ground anchor s to the body anchor p (zero when they
// nearly coincide); returns the length before normalising.
double direction(PhysVec2& u, const PhysVec2& p, const PhysVec2& s) {
    u = p - s;
    const double length = u.length();
    // Below the linear slop the rope has no usable direction, so u is zeroed and any row along it
    // does nothing.
    if (length > PhysSettings::phys_linearSlop) {
        u.multiply(1.0 / length);
    } else {
        u.setZero();
    }
    return length;
}

// A side's own limit holds only while its rope is at its longest.
int sideLimitState(double length, double maxLength, double& limitImpulse) {
    // A length equal to maxLength counts as at the limit. A slack rope also drops its stored
    // impulse, so warm starting will not push with it.
    if (length < maxLength) {
        limitImpulse = 0;
        return PhysJoint::e_inactiveLimit;
    }
    return PhysJoint::e_atUpperLimit;
}

// The velocity row of one side's limit: its rope may only shorten.
void solveSideLimit(PhysBody* b, const PhysVec2& r, const PhysVec2& u, double limitMass, double& limitImpulse) {
    const double Cdot = -dot(u, pointVelocity(b, r));
    const double old = limitImpulse;
    // The accumulated impulse stays non-negative, so this side's rope can pull the body towards
    // its ground point but never push it away.
    limitImpulse = std::max(0.0, old - limitMass * Cdot);
    pullVelocity(b, r, -(limitImpulse - old) * u);
}

// Pulls one side back within its longest rope; returns by how much it was beyond.
double correctSideLength(PhysBody* b, const PhysVec2& localAnchor, const PhysVec2& s, double maxLength,
                         double limitMass, PhysVec2& u) {
    const PhysVec2 r = anchorArm(b, localAnchor);
    const double length = direction(u, b->m_sweep.c + r, s);
    const double C = maxLength - length;
    // Only an overlong rope moves. C + slop is clamped into [-maxLinearCorrection, 0], so a rope
    // within slop of its limit is left alone. For example, a rope 0.1 beyond its limit gets a
    // correction of −(0.1 − slop) unless that exceeds the bound, and the move points towards the
    // ground point.
    const double correction = clampTo(C + PhysSettings::phys_linearSlop, -PhysSettings::phys_maxLinearCorrection, 0);
    pullPosition(b, r, (limitMass * correction) * u);
    b->synchronizeTransform();
    // Returns how far beyond its limit the rope was before the move; the caller compares this with
    // the slop.
    return -C;
}
}  // namespace

void PhysPulleyJointDef::initialize(PhysBody* bA, PhysBody* bB, const PhysVec2& gaA, const PhysVec2& gaB,
                                    const PhysVec2& anchorA, const PhysVec2& anchorB, double r) {
    bodyA = bA;
    bodyB = bB;
    groundAnchorA.setV(gaA);
    groundAnchorB.setV(gaB);
    localAnchorA.setV(bA->getLocalPoint(anchorA));
    localAnchorB.setV(bB->getLocalPoint(anchorB));
    // The rope lengths at setup; C is their weighted sum, which the joint keeps as a maximum.
    lengthA = (anchorA - gaA).length();
    lengthB = (anchorB - gaB).length();
    ratio = r;
    const double C = lengthA + ratio * lengthB;
    // Each side's longest rope leaves the other side phys_minPulleyLength. For example, lengths 3
    // and 2 with ratio 2 give C = 7, so maxLengthA = 7 − 2·min and maxLengthB = (7 − min)/2.
    maxLengthA = C - ratio * PhysPulleyJoint::phys_minPulleyLength;
    maxLengthB = (C - PhysPulleyJoint::phys_minPulleyLength) / ratio;
}

PhysPulleyJoint::PhysPulleyJoint(const PhysPulleyJointDef& def)
    : PhysAnchoredJoint(def, def.localAnchorA, def.localAnchorB) {
    // The ground anchors are kept relative to the world's ground body; a
    // ratio of 0 would divide by zero below.
    if (!m_bodyA->getWorld() || !m_bodyA->getWorld()->getGroundBody()) {
        throw runtime::TextError("Pulley joint needs a body of a world");
    }
    if (def.ratio == 0) throw runtime::TextError("Pulley joint ratio must not be 0");
    m_ground = m_bodyA->getWorld()->getGroundBody();
    m_groundAnchor1 = def.groundAnchorA - m_ground->m_xf.position;
    m_groundAnchor2 = def.groundAnchorB - m_ground->m_xf.position;
    m_ratio = def.ratio;
    m_constant = def.lengthA + m_ratio * def.lengthB;
    // min keeps the definition's limits within what the constant allows; a larger value in the
    // definition has no effect.
    m_maxLength1 = std::min(def.maxLengthA, m_constant - m_ratio * phys_minPulleyLength);
    m_maxLength2 = std::min(def.maxLengthB, (m_constant - phys_minPulleyLength) / m_ratio);
}

PhysVec2 PhysPulleyJoint::groundPoint(const PhysVec2& anchor) const { return m_ground->m_xf.position + anchor; }

void PhysPulleyJoint::initVelocityConstraints(const PhysTimeStep& step) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 r1 = anchorArm(bA, m_localAnchor1);
    const PhysVec2 r2 = anchorArm(bB, m_localAnchor2);
    const double length1 = direction(m_u1, bA->m_sweep.c + r1, groundPoint(m_groundAnchor1));
    const double length2 = direction(m_u2, bB->m_sweep.c + r2, groundPoint(m_groundAnchor2));

    // C > 0 means the ropes together are slack, so the pulley row is off and its impulse is
    // dropped. C ≤ 0 makes the row active.
    const double C = m_constant - length1 - m_ratio * length2;
    if (C > 0) {
        m_state = e_inactiveLimit;
        m_impulse = 0;
    } else {
        m_state = e_atUpperLimit;
    }
    m_limitState1 = sideLimitState(length1, m_maxLength1, m_limitImpulse1);
    m_limitState2 = sideLimitState(length2, m_maxLength2, m_limitImpulse2);

    const double cr1u1 = cross(r1, m_u1);
    const double cr2u2 = cross(r2, m_u2);
    // Each side's inverse mass along its rope is invMass + invI·(r×u)². The pulley row combines
    // them as m1 + ratio²·m2 before the reciprocals are taken.
    m_limitMass1 = bA->m_invMass + bA->m_invI * cr1u1 * cr1u1;
    m_limitMass2 = bB->m_invMass + bB->m_invI * cr2u2 * cr2u2;
    m_pulleyMass = reciprocal(m_limitMass1 + m_ratio * m_ratio * m_limitMass2);
    m_limitMass1 = reciprocal(m_limitMass1);
    m_limitMass2 = reciprocal(m_limitMass2);

    if (step.warmStarting) {
        m_impulse *= step.dtRatio;
        m_limitImpulse1 *= step.dtRatio;
        m_limitImpulse2 *= step.dtRatio;
        // Warm starting reapplies the scaled impulses; the combined row pulls side 2 ratio times
        // as hard as side 1.
        pullVelocity(bA, r1, (-m_impulse - m_limitImpulse1) * m_u1);
        pullVelocity(bB, r2, (-m_ratio * m_impulse - m_limitImpulse2) * m_u2);
    } else {
        m_impulse = 0;
        m_limitImpulse1 = 0;
        m_limitImpulse2 = 0;
    }
}

void PhysPulleyJoint::solveVelocityConstraints(const PhysTimeStep&) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 r1 = anchorArm(bA, m_localAnchor1);
    const PhysVec2 r2 = anchorArm(bB, m_localAnchor2);
    if (m_state == e_atUpperLimit) {
        const double Cdot = -dot(m_u1, pointVelocity(bA, r1)) - m_ratio * dot(m_u2, pointVelocity(bB, r2));
        const double old = m_impulse;
        // The accumulated impulse is kept non-negative, so the ropes only ever pull towards the
        // ground points.
        m_impulse = std::max(0.0, old + m_pulleyMass * -Cdot);
        const double impulse = m_impulse - old;
        pullVelocity(bA, r1, -impulse * m_u1);
        pullVelocity(bB, r2, (-m_ratio * impulse) * m_u2);
    }
    if (m_limitState1 == e_atUpperLimit) solveSideLimit(bA, r1, m_u1, m_limitMass1, m_limitImpulse1);
    if (m_limitState2 == e_atUpperLimit) solveSideLimit(bB, r2, m_u2, m_limitMass2, m_limitImpulse2);
}

bool PhysPulleyJoint::solvePositionConstraints(double) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const PhysVec2 s1 = groundPoint(m_groundAnchor1);
    const PhysVec2 s2 = groundPoint(m_groundAnchor2);
    const double maxCorrection = PhysSettings::phys_maxLinearCorrection;
    const double slop = PhysSettings::phys_linearSlop;
    double linearError = 0;

    if (m_state == e_atUpperLimit) {
        const PhysVec2 r1 = anchorArm(bA, m_localAnchor1);
        const PhysVec2 r2 = anchorArm(bB, m_localAnchor2);
        const double length1 = direction(m_u1, bA->m_sweep.c + r1, s1);
        const double length2 = direction(m_u2, bB->m_sweep.c + r2, s2);
        double C = m_constant - length1 - m_ratio * length2;
        // Records by how much the weighted length exceeds m_constant before correcting; a slack
        // pulley adds nothing.
        linearError = std::max(linearError, -C);
        // Only overlong ropes move, by at most maxLinearCorrection, with one slop of tolerance
        // left.
        C = clampTo(C + slop, -maxCorrection, 0);
        const double impulse = -m_pulleyMass * C;
        pullPosition(bA, r1, -impulse * m_u1);
        pullPosition(bB, r2, (-m_ratio * impulse) * m_u2);
        bA->synchronizeTransform();
        bB->synchronizeTransform();
    }
    if (m_limitState1 == e_atUpperLimit)
        linearError = std::max(linearError, correctSideLength(bA, m_localAnchor1, s1, m_maxLength1, m_limitMass1, m_u1));
    if (m_limitState2 == e_atUpperLimit)
        linearError = std::max(linearError, correctSideLength(bB, m_localAnchor2, s2, m_maxLength2, m_limitMass2, m_u2));
    // True only when the pulley row and every active side limit end strictly below the slop.
    return linearError < slop;
}

PhysVec2 PhysPulleyJoint::getGroundAnchorA() const { return groundPoint(m_groundAnchor1); }
PhysVec2 PhysPulleyJoint::getGroundAnchorB() const { return groundPoint(m_groundAnchor2); }
double PhysPulleyJoint::getLength1() const { return (getAnchorA() - getGroundAnchorA()).length(); }
double PhysPulleyJoint::getLength2() const { return (getAnchorB() - getGroundAnchorB()).length(); }
// The pulley impulse of the step as a force, along side 2's rope direction.
PhysVec2 PhysPulleyJoint::getReactionForce(double inv_dt) const { return (inv_dt * m_impulse) * m_u2; }

}  // namespace physics::dynamics::joints
