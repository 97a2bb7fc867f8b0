/*
 * Solves the prismatic joint with three rows: a perp row keeping bodyB on the axis line, an
 * angular row locking the relative angle, and an axis row used only while the limit is active.
 * fillK builds their 3x3 matrix. Without the limit the solver uses only its top-left 2x2 block.
 * initVelocityConstraints must run first each step to set the axes, the matrix and the limit
 * state, and to warm start.
 */
#include "physics/dynamics/joints/PhysPrismaticJoint.h"

#include <algorithm>
#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/joints/PhysJointMath.h"

namespace physics::dynamics::joints {

using common::PhysSettings;
using common::math::PhysVec3;

void PhysPrismaticJoint::fillK() {
    const double m1 = m_invMassA, m2 = m_invMassB, i1 = m_invIA, i2 = m_invIB;
    const double k11 = m1 + m2 + i1 * m_s1 * m_s1 + i2 * m_s2 * m_s2;
    // The angular row moves only angles, with 1 in each body's angular part, so its entries carry
    // only the inverse inertias.
    const double k12 = i1 * m_s1 + i2 * m_s2;
    const double k13 = i1 * m_s1 * m_a1 + i2 * m_s2 * m_a2;
    const double k22 = i1 + i2;
    const double k23 = i1 * m_a1 + i2 * m_a2;
    const double k33 = m1 + m2 + i1 * m_a1 * m_a1 + i2 * m_a2 * m_a2;
    m_K.col1.set(k11, k12, k13);
    m_K.col2.set(k12, k22, k23);
    m_K.col3.set(k13, k23, k33);
}

void PhysPrismaticJoint::initVelocityConstraints(const PhysTimeStep& step) {
    prepareAxes();
    fillK();
    updateLimitState(m_impulse.z);
    if (step.warmStarting) {
        m_impulse.multiply(step.dtRatio);
        m_motorImpulse *= step.dtRatio;
        // The limit and motor impulses share m_axis, so they are applied as one sum. The angular
        // impulse y adds straight to both torques.
        const double q = m_impulse.z + m_motorImpulse;
        apply(m_impulse.x * m_perp + q * m_axis, m_impulse.x * m_s1 + m_impulse.y + q * m_a1,
              m_impulse.x * m_s2 + m_impulse.y + q * m_a2);
    } else {
        m_impulse.setZero();
        m_motorImpulse = 0;
    }
}

void PhysPrismaticJoint::solveVelocityConstraints(const PhysTimeStep& step) {
    solveMotor(step);
    const PhysBody* bA = m_bodyA;
    const PhysBody* bB = m_bodyB;
    const PhysVec2 dv = bB->m_linearVelocity - bA->m_linearVelocity;
    const double wA = bA->m_angularVelocity, wB = bB->m_angularVelocity;
    const PhysVec2 Cdot1(dot(m_perp, dv) + m_s2 * wB - m_s1 * wA, wB - wA);
    if (m_enableLimit && m_limitState != e_inactiveLimit) {
        const double Cdot2 = dot(m_axis, dv) + m_a2 * wB - m_a1 * wA;
        const PhysVec3 f1 = m_impulse;
        PhysVec3 df;
        m_K.solve33(df, -Cdot1.x, -Cdot1.y, -Cdot2);
        m_impulse.add(df);
        if (m_limitState == e_atLowerLimit) {
            m_impulse.z = std::max(m_impulse.z, 0.0);
        } else if (m_limitState == e_atUpperLimit) {
            m_impulse.z = std::min(m_impulse.z, 0.0);
        }
        // After z is clamped, the perp and angular rows are solved again with the change in z
        // moved to the right-hand side, so they still hold under the clamped limit impulse.
        const double dz = m_impulse.z - f1.z;
        PhysVec2 f2r;
        m_K.solve22(f2r, -Cdot1.x - dz * m_K.col3.x, -Cdot1.y - dz * m_K.col3.y);
        m_impulse.x = f2r.x + f1.x;
        m_impulse.y = f2r.y + f1.y;
        df = m_impulse;
        df.subtract(f1);
        apply(df.x * m_perp + df.z * m_axis, df.x * m_s1 + df.y + df.z * m_a1, df.x * m_s2 + df.y + df.z * m_a2);
    } else {
        PhysVec2 df;
        m_K.solve22(df, -Cdot1.x, -Cdot1.y);
        m_impulse.x += df.x;
        m_impulse.y += df.y;
        apply(df.x * m_perp, df.x * m_s1 + df.y, df.x * m_s2 + df.y);
    }
}

bool PhysPrismaticJoint::solvePositionConstraints(double) {
    double C2 = 0, linearError = 0;
    PhysVec2 d;
    const bool active = preparePosition(C2, linearError, d);
    // The angular error is bodyB's angle minus bodyA's minus the reference angle. For example,
    // angles 0.30 and 0.10 with a reference of 0.20 give zero.
    const PhysVec2 C1(dot(m_perp, d), m_bodyB->m_sweep.a - m_bodyA->m_sweep.a - m_refAngle);
    linearError = std::max(linearError, std::abs(C1.x));
    const double angularError = std::abs(C1.y);
    PhysVec3 impulse;
    if (active) {
        fillK();
        m_K.solve33(impulse, -C1.x, -C1.y, -C2);
    } else {
        const double m1 = m_invMassA, m2 = m_invMassB, i1 = m_invIA, i2 = m_invIB;
        const double k11 = m1 + m2 + i1 * m_s1 * m_s1 + i2 * m_s2 * m_s2;
        const double k12 = i1 * m_s1 + i2 * m_s2;
        // Without the limit only the 2x2 block is filled, and impulse.z stays 0, so nothing moves
        // along the axis.
        m_K.col1.set(k11, k12, 0);
        m_K.col2.set(k12, i1 + i2, 0);
        PhysVec2 impulse2;
        m_K.solve22(impulse2, -C1.x, -C1.y);
        impulse.set(impulse2.x, impulse2.y, 0);
    }
    applyPosition(impulse.x * m_perp + impulse.z * m_axis, impulse.x * m_s1 + impulse.y + impulse.z * m_a1,
                  impulse.x * m_s2 + impulse.y + impulse.z * m_a2);
    return linearError <= PhysSettings::phys_linearSlop && angularError <= PhysSettings::phys_angularSlop;
}

PhysVec2 PhysPrismaticJoint::getReactionForce(double inv_dt) const {
    return inv_dt * (m_impulse.x * m_perp + (m_motorImpulse + m_impulse.z) * m_axis);
}

}  // namespace physics::dynamics::joints
