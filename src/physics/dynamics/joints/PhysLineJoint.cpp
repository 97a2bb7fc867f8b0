/*
 * Solves the line joint with a row along m_perp that always holds, plus a row along m_axis that
 * joins it only while the limit is active. Both rows share the 2x2 matrix m_K from fillK.
 * initVelocityConstraints must run first in each step: it sets the axes, m_K and the limit state,
 * and then warm starts. The velocity pass runs the motor before the rows. The position pass
 * reports whether the error is within the linear slop.
 */
#include "physics/dynamics/joints/PhysLineJoint.h"

#include <algorithm>
#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/joints/PhysJointMath.h"

namespace physics::dynamics::joints {

// k11 and k22 are the effective inverse masses along the perp and axis rows, and k12 couples them
// through rotation. With both inertias zero, K is diagonal with m1+m2 in both places.
void PhysLineJoint::fillK() {
    const double m1 = m_invMassA, m2 = m_invMassB, i1 = m_invIA, i2 = m_invIB;
    const double k11 = m1 + m2 + i1 * m_s1 * m_s1 + i2 * m_s2 * m_s2;
    const double k12 = i1 * m_s1 * m_a1 + i2 * m_s2 * m_a2;
    const double k22 = m1 + m2 + i1 * m_a1 * m_a1 + i2 * m_a2 * m_a2;
    m_K.col1.set(k11, k12);
    m_K.col2.set(k12, k22);
}

void PhysLineJoint::initVelocityConstraints(const PhysTimeStep& step) {
    prepareAxes();
    fillK();
    updateLimitState(m_impulse.y);
    if (step.warmStarting) {
        m_impulse.multiply(step.dtRatio);
        m_motorImpulse *= step.dtRatio;
        // The limit impulse and the motor impulse both act along m_axis, so they are applied as
        // one sum q.
        const double q = m_impulse.y + m_motorImpulse;
        apply(m_impulse.x * m_perp + q * m_axis, m_impulse.x * m_s1 + q * m_a1, m_impulse.x * m_s2 + q * m_a2);
    } else {
        m_impulse.setZero();
        m_motorImpulse = 0;
    }
}

void PhysLineJoint::solveVelocityConstraints(const PhysTimeStep& step) {
    solveMotor(step);
    const PhysBody* bA = m_bodyA;
    const PhysBody* bB = m_bodyB;
    const PhysVec2 dv = bB->m_linearVelocity - bA->m_linearVelocity;
    const double wA = bA->m_angularVelocity, wB = bB->m_angularVelocity;
    const double Cdot1 = dot(m_perp, dv) + m_s2 * wB - m_s1 * wA;
    if (m_enableLimit && m_limitState != e_inactiveLimit) {
        const double Cdot2 = dot(m_axis, dv) + m_a2 * wB - m_a1 * wA;
        const PhysVec2 f1 = m_impulse;
        PhysVec2 df;
        m_K.solve(df, -Cdot1, -Cdot2);
        m_impulse.add(df);
        if (m_limitState == e_atLowerLimit) {
            m_impulse.y = std::max(m_impulse.y, 0.0);
        } else if (m_limitState == e_atUpperLimit) {
            m_impulse.y = std::min(m_impulse.y, 0.0);
        }
        // After y is clamped, x is solved again alone, with the change in y moved to the
        // right-hand side, so the perp row still holds. If k11 is zero, x keeps its old value.
        const double b = -Cdot1 - (m_impulse.y - f1.y) * m_K.col2.x;
        m_impulse.x = m_K.col1.x != 0 ? b / m_K.col1.x + f1.x : f1.x;
        df = m_impulse - f1;
        apply(df.x * m_perp + df.y * m_axis, df.x * m_s1 + df.y * m_a1, df.x * m_s2 + df.y * m_a2);
    } else {
        const double impulse = m_K.col1.x != 0 ? -Cdot1 / m_K.col1.x : 0;
        m_impulse.x += impulse;
        apply(impulse * m_perp, impulse * m_s1, impulse * m_s2);
    }
}

bool PhysLineJoint::solvePositionConstraints(double) {
    double C2 = 0, linearError = 0;
    PhysVec2 d;
    const bool active = preparePosition(C2, linearError, d);
    const double C1 = dot(m_perp, d);
    linearError = std::max(linearError, std::abs(C1));
    PhysVec2 impulse;
    if (active) {
        fillK();
        m_K.solve(impulse, -C1, -C2);
    } else {
        const double k11 =
            m_invMassA + m_invMassB + m_invIA * m_s1 * m_s1 + m_invIB * m_s2 * m_s2;
        impulse.x = k11 != 0 ? -C1 / k11 : 0;
    }
    applyPosition(impulse.x * m_perp + impulse.y * m_axis, impulse.x * m_s1 + impulse.y * m_a1,
                  impulse.x * m_s2 + impulse.y * m_a2);
    return linearError <= common::PhysSettings::phys_linearSlop;
}

PhysVec2 PhysLineJoint::getReactionForce(double inv_dt) const {
    return inv_dt * (m_impulse.x * m_perp + (m_motorImpulse + m_impulse.y) * m_axis);
}

}  // namespace physics::dynamics::joints
