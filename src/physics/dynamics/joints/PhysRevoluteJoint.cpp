/*
 * Solves a pin joint that keeps two body anchors on one world point, with an optional angle limit
 * row and a motor row. initVelocityConstraints must run first in each step: it builds the 3x3
 * effective mass from the current anchor arms, sets m_motorMass, chooses the limit state from the
 * current joint angle and warm-starts with the previous step's impulses. solveVelocityConstraints
 * then applies the motor and then the point and limit rows, adding into m_impulse and
 * m_motorImpulse. solvePositionConstraints corrects angle and anchor drift directly on the sweeps,
 * and the reaction getters scale the accumulated impulses by inv_dt.
 */
#include "physics/dynamics/joints/PhysRevoluteJoint.h"

#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/joints/PhysJointMath.h"

namespace physics::dynamics::joints {

using common::PhysSettings;
using common::math::PhysVec3;

// Both local anchors map back to the same world point, and the reference angle is the current
// relative angle. For example, with A at 0.2 rad and B at 0.5 rad, referenceAngle is 0.3, so
// getJointAngle reads 0 at creation.
void PhysRevoluteJointDef::initialize(PhysBody* bA, PhysBody* bB, const PhysVec2& anchor) {
    bodyA = bA;
    bodyB = bB;
    localAnchorA = bA->getLocalPoint(anchor);
    localAnchorB = bB->getLocalPoint(anchor);
    referenceAngle = bB->getAngle() - bA->getAngle();
}

PhysRevoluteJoint::PhysRevoluteJoint(const PhysRevoluteJointDef& def)
    : PhysAnchoredJoint(def, def.localAnchorA, def.localAnchorB),
      m_upperAngle(def.upperAngle),
      m_lowerAngle(def.lowerAngle),
      m_referenceAngle(def.referenceAngle),
      m_enableLimit(def.enableLimit),
      m_motorSpeed(def.motorSpeed),
      m_maxMotorTorque(def.maxMotorTorque),
      m_enableMotor(def.enableMotor) {}

void PhysRevoluteJoint::initVelocityConstraints(const PhysTimeStep& step) {
    PhysBody* b1 = m_bodyA;
    PhysBody* b2 = m_bodyB;
    const PhysVec2 r1 = anchorArm(b1, m_localAnchor1);
    const PhysVec2 r2 = anchorArm(b2, m_localAnchor2);
    const double m1 = b1->m_invMass, m2 = b2->m_invMass, i1 = b1->m_invI, i2 = b2->m_invI;

    // K = J·M⁻¹·Jᵀ for the rows (x, y, angle). It is symmetric, so the lower triangle copies the
    // upper. For example, with m1 = m2 = 1, i1 = 1, i2 = 0 and r1 = (0, 1), col1.x = 3, col2.y =
    // 2, col3.x = -1 and col3.z = 1.
    m_mass.col1.x = m1 + m2 + r1.y * r1.y * i1 + r2.y * r2.y * i2;
    m_mass.col2.x = -r1.y * r1.x * i1 - r2.y * r2.x * i2;
    m_mass.col3.x = -r1.y * i1 - r2.y * i2;
    m_mass.col1.y = m_mass.col2.x;
    m_mass.col2.y = m1 + m2 + r1.x * r1.x * i1 + r2.x * r2.x * i2;
    m_mass.col3.y = r1.x * i1 + r2.x * i2;
    m_mass.col1.z = m_mass.col3.x;
    m_mass.col2.z = m_mass.col3.y;
    m_mass.col3.z = i1 + i2;

    // Two bodies that cannot turn give no angular row; any finite value moves nothing.
    m_motorMass = i1 + i2 > 0 ? 1.0 / (i1 + i2) : 0;
    // A disabled motor drops its accumulated impulse, so warm starting applies none of it.
    if (!m_enableMotor) m_motorImpulse = 0;

    if (m_enableLimit) {
        const double jointAngle = b2->m_sweep.a - b1->m_sweep.a - m_referenceAngle;
        // Limits closer together than two angular slops lock the angle at the lower limit.
        if (std::abs(m_upperAngle - m_lowerAngle) < 2.0 * PhysSettings::phys_angularSlop) {
            m_limitState = e_equalLimits;
        } else if (jointAngle <= m_lowerAngle) {
            // On first reaching a limit, the stored limit impulse is cleared, so an impulse from
            // the other side or from free motion is not warm-started.
            if (m_limitState != e_atLowerLimit) m_impulse.z = 0;
            m_limitState = e_atLowerLimit;
        } else if (jointAngle >= m_upperAngle) {
            if (m_limitState != e_atUpperLimit) m_impulse.z = 0;
            m_limitState = e_atUpperLimit;
        } else {
            m_limitState = e_inactiveLimit;
            // While the angle is strictly between the limits, the limit row holds no impulse.
            m_impulse.z = 0;
        }
    } else {
        // The solve passes test this state and skip the limit row.
        m_limitState = e_inactiveLimit;
    }

    // Last step's impulses are scaled by step.dtRatio before they are applied again as a starting
    // guess.
    if (step.warmStarting) {
        m_impulse.x *= step.dtRatio;
        m_impulse.y *= step.dtRatio;
        m_motorImpulse *= step.dtRatio;
        const PhysVec2 P(m_impulse.x, m_impulse.y);
        applyPair(b1, b2, P, cross(r1, P) + m_motorImpulse + m_impulse.z,
                  cross(r2, P) + m_motorImpulse + m_impulse.z);
    } else {
        m_impulse.setZero();
        m_motorImpulse = 0;
    }
}

void PhysRevoluteJoint::solveVelocityConstraints(const PhysTimeStep& step) {
    PhysBody* b1 = m_bodyA;
    PhysBody* b2 = m_bodyB;
    PhysVec2& v1 = b1->m_linearVelocity;
    PhysVec2& v2 = b2->m_linearVelocity;
    double w1 = b1->m_angularVelocity;
    double w2 = b2->m_angularVelocity;
    const double m1 = b1->m_invMass, m2 = b2->m_invMass, i1 = b1->m_invI, i2 = b2->m_invI;

    // With equal limits the angle is already locked by the limit row, so the motor is not applied.
    if (m_enableMotor && m_limitState != e_equalLimits) {
        const double Cdot = w2 - w1 - m_motorSpeed;
        double impulse = m_motorMass * -Cdot;
        const double oldImpulse = m_motorImpulse;
        // Clamping the accumulated impulse and applying only its change bounds the motor over the
        // whole step. For example, with dt = 1/60 and a torque of 60, the bound is 1. An
        // accumulated 0.8 plus 0.5 clamps to 1, so only 0.2 is applied.
        const double maxImpulse = step.dt * m_maxMotorTorque;
        m_motorImpulse = clampTo(m_motorImpulse + impulse, -maxImpulse, maxImpulse);
        impulse = m_motorImpulse - oldImpulse;
        w1 -= i1 * impulse;
        w2 += i2 * impulse;
    }

    const PhysVec2 r1 = anchorArm(b1, m_localAnchor1);
    const PhysVec2 r2 = anchorArm(b2, m_localAnchor2);
    // Relative velocity of the two anchor points; the point rows drive it to zero.
    const PhysVec2 Cdot1 = v2 + cross(w2, r2) - v1 - cross(w1, r1);
    if (m_enableLimit && m_limitState != e_inactiveLimit) {
        const double Cdot2 = w2 - w1;
        // The point and limit rows are solved together as one 3x3 block.
        m_mass.solve33(impulse3, -Cdot1.x, -Cdot1.y, -Cdot2);
        if ((m_limitState == e_atLowerLimit && m_impulse.z + impulse3.z < 0) ||
            (m_limitState == e_atUpperLimit && m_impulse.z + impulse3.z > 0)) {
            // The limit would pull: solve the point rows alone and release the limit.
            m_mass.solve22(reduced, -Cdot1.x, -Cdot1.y);
            // Setting z to the negative of the accumulated limit impulse takes that impulse back
            // out of the bodies when the impulses are applied below.
            impulse3.set(reduced.x, reduced.y, -m_impulse.z);
            m_impulse.x += reduced.x;
            m_impulse.y += reduced.y;
            m_impulse.z = 0;
        } else {
            // Accumulated also at a one-sided limit, so the limit is warm-started
            // and the reaction reports what the joint applied.
            m_impulse.add(impulse3);
        }
        // The linear velocities are changed in place through v1 and v2, while w1 and w2 are local
        // copies written back at the end.
        const PhysVec2 P(impulse3.x, impulse3.y);
        v1.x -= m1 * P.x;
        v1.y -= m1 * P.y;
        w1 -= i1 * (cross(r1, P) + impulse3.z);
        v2.x += m2 * P.x;
        v2.y += m2 * P.y;
        w2 += i2 * (cross(r2, P) + impulse3.z);
    } else {
        // Without an active limit, only the 2x2 point block is solved.
        m_mass.solve22(impulse2, -Cdot1.x, -Cdot1.y);
        m_impulse.x += impulse2.x;
        m_impulse.y += impulse2.y;
        v1.x -= m1 * impulse2.x;
        v1.y -= m1 * impulse2.y;
        w1 -= i1 * cross(r1, impulse2);
        v2.x += m2 * impulse2.x;
        v2.y += m2 * impulse2.y;
        w2 += i2 * cross(r2, impulse2);
    }
    // The angular velocities are stored only here, after the motor and the point rows have both
    // updated the copies.
    b1->m_angularVelocity = w1;
    b2->m_angularVelocity = w2;
}

bool PhysRevoluteJoint::solvePositionConstraints(double) {
    PhysBody* b1 = m_bodyA;
    PhysBody* b2 = m_bodyB;
    const double m1 = b1->m_invMass, m2 = b2->m_invMass, i1 = b1->m_invI, i2 = b2->m_invI;
    // This stays 0 when no limit is active, so only the point error decides the result.
    double angularError = 0;

    if (m_enableLimit && m_limitState != e_inactiveLimit) {
        const double angle = b2->m_sweep.a - b1->m_sweep.a - m_referenceAngle;
        double limitImpulse = 0;
        if (m_limitState == e_equalLimits) {
            // Drives the angle to the lower limit, moving at most phys_maxAngularCorrection in one
            // pass.
            const double C = clampTo(angle - m_lowerAngle, -PhysSettings::phys_maxAngularCorrection,
                                     PhysSettings::phys_maxAngularCorrection);
            limitImpulse = -m_motorMass * C;
            angularError = std::abs(C);
        } else if (m_limitState == e_atLowerLimit) {
            // C is negative past the lower limit. Adding the slop and clamping to [-max, 0] only
            // pushes the angle back in. For example, if the slop were 0.02 and the angle 0.1 below
            // the limit, C would be -0.08.
            double C = angle - m_lowerAngle;
            angularError = -C;
            C = clampTo(C + PhysSettings::phys_angularSlop, -PhysSettings::phys_maxAngularCorrection, 0);
            limitImpulse = -m_motorMass * C;
        } else {
            double C = angle - m_upperAngle;
            angularError = C;
            // Mirror of the lower case: the clamp to [0, max] only pushes the angle back below the
            // upper limit.
            C = clampTo(C - PhysSettings::phys_angularSlop, 0, PhysSettings::phys_maxAngularCorrection);
            limitImpulse = -m_motorMass * C;
        }
        // The angles are corrected and the transforms re-synced before the point pass, so the
        // anchor arms below use the corrected rotation.
        b1->m_sweep.a -= i1 * limitImpulse;
        b2->m_sweep.a += i2 * limitImpulse;
        b1->synchronizeTransform();
        b2->synchronizeTransform();
    }

    const PhysVec2 r1 = anchorArm(b1, m_localAnchor1);
    const PhysVec2 r2 = anchorArm(b2, m_localAnchor2);
    PhysVec2 C = b2->m_sweep.c + r2 - b1->m_sweep.c - r1;
    const double lengthSquared = C.lengthSquared();
    const double positionError = std::sqrt(lengthSquared);

    const double k10 = 10.0 * PhysSettings::phys_linearSlop;
    // A separation over ten linear slops first gets a pass that treats the bodies as point masses.
    if (lengthSquared > k10 * k10 && m1 + m2 > 0) {
        // Far apart: first pull the two centres together as particles.
        const double k = 1.0 / (m1 + m2);
        const PhysVec2 impulse(-k * C.x, -k * C.y);
        // Each centre moves half of the full particle correction. For example, with m1 = m2 = 1
        // and C = (1, 0), k = 0.5, b1 moves +0.25 and b2 moves -0.25, so the gap halves to 0.5.
        b1->m_sweep.c.x -= 0.5 * m1 * impulse.x;
        b1->m_sweep.c.y -= 0.5 * m1 * impulse.y;
        b2->m_sweep.c.x += 0.5 * m2 * impulse.x;
        b2->m_sweep.c.y += 0.5 * m2 * impulse.y;
        // The arms do not change, since only the centres moved, so only C needs recomputing.
        C = b2->m_sweep.c + r2 - b1->m_sweep.c - r1;
    }

    // K is the 2x2 point block: the linear masses plus each body's rotational term at its current
    // arm.
    K1.col1.set(m1 + m2, 0);
    K1.col2.set(0, m1 + m2);
    K2.col1.set(i1 * r1.y * r1.y, -i1 * r1.x * r1.y);
    K2.col2.set(-i1 * r1.x * r1.y, i1 * r1.x * r1.x);
    K3.col1.set(i2 * r2.y * r2.y, -i2 * r2.x * r2.y);
    K3.col2.set(-i2 * r2.x * r2.y, i2 * r2.x * r2.x);
    K.setM(K1);
    K.addM(K2);
    K.addM(K3);
    PhysVec2 impulse;
    K.solve(impulse, -C.x, -C.y);
    applyPairPosition(b1, b2, impulse, cross(r1, impulse), cross(r2, impulse));

    // Both errors were measured before this pass's corrections, so true means the joint was
    // already within slop on entry.
    return positionError <= PhysSettings::phys_linearSlop && angularError <= PhysSettings::phys_angularSlop;
}

// Converts the accumulated point impulse into a force. For example, an impulse of 0.5 with inv_dt
// = 60 gives 30.
PhysVec2 PhysRevoluteJoint::getReactionForce(double inv_dt) const {
    return PhysVec2(inv_dt * m_impulse.x, inv_dt * m_impulse.y);
}

// Waking both bodies lets a resting pair respond to the new speed.
void PhysRevoluteJoint::setMotorSpeed(double speed) {
    m_bodyA->setAwake(true);
    m_bodyB->setAwake(true);
    m_motorSpeed = speed;
}

// This query also wakes both bodies.
bool PhysRevoluteJoint::isMotorEnabled() {
    m_bodyA->setAwake(true);
    m_bodyB->setAwake(true);
    return m_enableMotor;
}

// Measured from the bodies' current velocities, not from the motor speed.
double PhysRevoluteJoint::getJointSpeed() const { return m_bodyB->m_angularVelocity - m_bodyA->m_angularVelocity; }
double PhysRevoluteJoint::getJointAngle() const {
    return m_bodyB->m_sweep.a - m_bodyA->m_sweep.a - m_referenceAngle;
}

}  // namespace physics::dynamics::joints
