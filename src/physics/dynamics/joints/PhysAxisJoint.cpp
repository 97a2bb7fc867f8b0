/*
 * Shared solver steps for joints whose bodyB anchor slides along an axis fixed in bodyA. Each
 * step, prepareAxes caches masses, the anchor separation and the axis and perpendicular arms, and
 * updateLimitState then picks the limit state. The derived joint's velocity pass calls solveMotor,
 * which feeds impulses through apply. The position pass calls preparePosition for the limit target
 * and corrects through applyPosition, which moves the sweeps and rebuilds the transforms. The
 * motor and limit setters wake both bodies before changing a value.
 */
#include "physics/dynamics/joints/PhysAxisJoint.h"

#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/joints/PhysJointMath.h"
#include "physics/dynamics/joints/PhysPrismaticJointDef.h"

namespace physics::dynamics::joints {

using common::PhysSettings;

namespace {
// Smallest positive normal double; prepareAxes leaves a motor mass at or below it uninverted.
constexpr double minNormal = 2.2250738585072014e-308;
}  // namespace

void PhysAxisJointDef::initialize(PhysBody* bA, PhysBody* bB, const PhysVec2& anchor, const PhysVec2& axis) {
    bodyA = bA;
    bodyB = bB;
    // The same world anchor is stored in both bodies' frames, so the anchors coincide at creation;
    // the axis is stored only in bodyA's frame, as a direction.
    localAnchorA = bA->getLocalPoint(anchor);
    localAnchorB = bB->getLocalPoint(anchor);
    localAxisA = bA->getLocalVector(axis);
}

void PhysPrismaticJointDef::initialize(PhysBody* bA, PhysBody* bB, const PhysVec2& anchor, const PhysVec2& axis) {
    PhysAxisJointDef::initialize(bA, bB, anchor, axis);
    // Records the bodies' current relative angle, e.g. bA at 0.2 and bB at 0.5 gives 0.3.
    referenceAngle = bB->getAngle() - bA->getAngle();
}

// m_localYAxis1 is the local axis turned a quarter turn counterclockwise: axis (1, 0) gives (0,
// 1), and axis (0, 1) gives (-1, 0).
PhysAxisJoint::PhysAxisJoint(const PhysAxisJointDef& def)
    : PhysAnchoredJoint(def, def.localAnchorA, def.localAnchorB),
      m_enableMotor(def.enableMotor),
      m_enableLimit(def.enableLimit),
      m_motorSpeed(def.motorSpeed),
      m_maxMotorForce(def.maxMotorForce),
      m_upperTranslation(def.upperTranslation),
      m_lowerTranslation(def.lowerTranslation),
      m_localYAxis1(-def.localAxisA.y, def.localAxisA.x),
      m_localXAxis1(def.localAxisA) {}

void PhysAxisJoint::prepareAxes() {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    m_localCenterA.setV(bA->getLocalCenter());
    m_localCenterB.setV(bB->getLocalCenter());
    // Arms run from each body's centre of mass to its anchor and are rotated by the current
    // transform.
    const PhysVec2 r1 = rotate(bA->m_xf.R, m_localAnchor1 - m_localCenterA);
    const PhysVec2 r2 = rotate(bB->m_xf.R, m_localAnchor2 - m_localCenterB);
    // m_d points from A's anchor to B's anchor in world space; its projection on m_axis is the
    // translation that updateLimitState tests.
    m_d = bB->m_sweep.c + r2 - bA->m_sweep.c - r1;
    m_invMassA = bA->m_invMass;
    m_invMassB = bB->m_invMass;
    m_invIA = bA->m_invI;
    m_invIB = bB->m_invI;

    m_axis = rotate(bA->m_xf.R, m_localXAxis1);
    // BodyA's arm is d + r1, which runs from A's centre to B's anchor, so A's angular term
    // measures motion where B's anchor actually is.
    m_a1 = cross(m_d + r1, m_axis);
    m_a2 = cross(r2, m_axis);
    // Effective inverse mass along the axis, e.g. two bodies with inverse mass 1 and zero inverse
    // inertia give 2, which is inverted below to a motor mass of 0.5.
    m_motorMass = m_invMassA + m_invMassB + m_invIA * m_a1 * m_a1 + m_invIB * m_a2 * m_a2;
    m_perp = rotate(bA->m_xf.R, m_localYAxis1);
    m_s1 = cross(m_d + r1, m_perp);
    m_s2 = cross(r2, m_perp);
    // A zero or subnormal sum is kept as it is rather than inverted, so a pair that cannot move
    // along the axis causes no division by zero.
    if (m_motorMass > minNormal) m_motorMass = 1.0 / m_motorMass;
    // A disabled motor carries no impulse into the next step.
    if (!m_enableMotor) m_motorImpulse = 0;
}

void PhysAxisJoint::updateLimitState(double& limitImpulse) {
    if (!m_enableLimit) {
        m_limitState = e_inactiveLimit;
        return;
    }
    const double jointTranslation = dot(m_axis, m_d);
    // A range narrower than two slops is treated as one fixed translation.
    if (std::abs(m_upperTranslation - m_lowerTranslation) < 2.0 * PhysSettings::phys_linearSlop) {
        m_limitState = e_equalLimits;
    } else if (jointTranslation <= m_lowerTranslation) {
        // Only entering the lower state clears the limit impulse; staying in it keeps the
        // accumulated value for warm starting.
        if (m_limitState != e_atLowerLimit) {
            m_limitState = e_atLowerLimit;
            limitImpulse = 0;
        }
    } else if (jointTranslation >= m_upperTranslation) {
        if (m_limitState != e_atUpperLimit) {
            m_limitState = e_atUpperLimit;
            limitImpulse = 0;
        }
    } else {
        // Between the limits the limit row is off and its impulse is dropped.
        m_limitState = e_inactiveLimit;
        limitImpulse = 0;
    }
}

void PhysAxisJoint::solveMotor(const PhysTimeStep& step) {
    // With equal limits the translation is fixed, so the motor row is skipped.
    if (!m_enableMotor || m_limitState == e_equalLimits) return;
    const PhysBody* bA = m_bodyA;
    const PhysBody* bB = m_bodyB;
    const double Cdot = dot(m_axis, bB->m_linearVelocity - bA->m_linearVelocity) + m_a2 * bB->m_angularVelocity -
                        m_a1 * bA->m_angularVelocity;
    double impulse = m_motorMass * (m_motorSpeed - Cdot);
    const double oldImpulse = m_motorImpulse;
    // The accumulated impulse is clamped to dt times the maximum force, e.g. dt 0.02 and force 500
    // give ±10, so an old 8 plus a new 5 is cut to 10 and only 2 is applied.
    const double maxImpulse = step.dt * m_maxMotorForce;
    m_motorImpulse = clampTo(oldImpulse + impulse, -maxImpulse, maxImpulse);
    impulse = m_motorImpulse - oldImpulse;
    apply(impulse * m_axis, impulse * m_a1, impulse * m_a2);
}

bool PhysAxisJoint::preparePosition(double& C2, double& linearError, PhysVec2& d) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    // Rotations are rebuilt from the current sweep angles, which applyPosition moves between
    // iterations.
    const PhysMat22 R1 = PhysMat22::fromAngle(bA->m_sweep.a);
    const PhysMat22 R2 = PhysMat22::fromAngle(bB->m_sweep.a);
    const PhysVec2 r1 = rotate(R1, m_localAnchor1 - m_localCenterA);
    const PhysVec2 r2 = rotate(R2, m_localAnchor2 - m_localCenterB);
    d = bB->m_sweep.c + r2 - bA->m_sweep.c - r1;
    C2 = 0;
    linearError = 0;
    bool active = false;
    // The axis and arms are refreshed only when limits are on; otherwise m_axis, m_a1 and m_a2
    // keep their prepareAxes values.
    if (m_enableLimit) {
        m_axis = rotate(R1, m_localXAxis1);
        m_a1 = cross(d + r1, m_axis);
        m_a2 = cross(r2, m_axis);
        const double translation = dot(m_axis, d);
        const double maxCorrection = PhysSettings::phys_maxLinearCorrection;
        const double slop = PhysSettings::phys_linearSlop;
        if (std::abs(m_upperTranslation - m_lowerTranslation) < 2.0 * slop) {
            C2 = clampTo(translation - m_lowerTranslation, -maxCorrection, maxCorrection);
            linearError = std::abs(translation - m_lowerTranslation);
            active = true;
        } else if (translation <= m_lowerTranslation) {
            // Below the lower limit the target leaves one slop of overlap and only pushes back.
            // With lower 0, slop 0.005 and translation -0.1, C2 is -0.095 and linearError is 0.1,
            // when maxCorrection is at least 0.095.
            C2 = clampTo(translation - m_lowerTranslation + slop, -maxCorrection, 0);
            linearError = m_lowerTranslation - translation;
            active = true;
        } else if (translation >= m_upperTranslation) {
            // This mirrors the lower case: C2 is clamped to [0, maxCorrection], so it only pulls
            // back toward the upper limit.
            C2 = clampTo(translation - m_upperTranslation - slop, 0, maxCorrection);
            linearError = translation - m_upperTranslation;
            active = true;
        }
    }
    // The perpendicular row is refreshed whether or not a limit is active.
    m_perp = rotate(R1, m_localYAxis1);
    m_s1 = cross(d + r1, m_perp);
    m_s2 = cross(r2, m_perp);
    return active;
}

// P and L1 are subtracted from bodyA, and P and L2 are added to bodyB, each scaled by the cached
// inverse mass or inertia, so prepareAxes must run first.
void PhysAxisJoint::apply(const PhysVec2& P, double L1, double L2) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    bA->m_linearVelocity.x -= m_invMassA * P.x;
    bA->m_linearVelocity.y -= m_invMassA * P.y;
    bA->m_angularVelocity -= m_invIA * L1;
    bB->m_linearVelocity.x += m_invMassB * P.x;
    bB->m_linearVelocity.y += m_invMassB * P.y;
    bB->m_angularVelocity += m_invIB * L2;
}

void PhysAxisJoint::applyPosition(const PhysVec2& P, double L1, double L2) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    bA->m_sweep.c.x -= m_invMassA * P.x;
    bA->m_sweep.c.y -= m_invMassA * P.y;
    bA->m_sweep.a -= m_invIA * L1;
    bB->m_sweep.c.x += m_invMassB * P.x;
    bB->m_sweep.c.y += m_invMassB * P.y;
    bB->m_sweep.a += m_invIB * L2;
    // Transforms are rebuilt from the moved sweeps so that later reads of m_xf see the corrected
    // pose.
    bA->synchronizeTransform();
    bB->synchronizeTransform();
}


// Every motor and limit setter calls this before storing its value.
void PhysAxisJoint::wakeBoth() {
    m_bodyA->setAwake(true);
    m_bodyB->setAwake(true);
}

void PhysAxisJoint::setMaxMotorForce(double force) {
    wakeBoth();
    m_maxMotorForce = force;
}

void PhysAxisJoint::setMotorSpeed(double speed) {
    wakeBoth();
    m_motorSpeed = speed;
}

void PhysAxisJoint::enableMotor(bool flag) {
    wakeBoth();
    m_enableMotor = flag;
}

void PhysAxisJoint::setLimits(double lower, double upper) {
    wakeBoth();
    m_lowerTranslation = lower;
    m_upperTranslation = upper;
}

void PhysAxisJoint::enableLimit(bool flag) {
    wakeBoth();
    m_enableLimit = flag;
}

// Computed from the current world points rather than the cached m_d, so it also holds between
// steps.
double PhysAxisJoint::getJointTranslation() const {
    const PhysVec2 p1 = m_bodyA->getWorldPoint(m_localAnchor1);
    const PhysVec2 p2 = m_bodyB->getWorldPoint(m_localAnchor2);
    return dot(p2 - p1, m_bodyA->getWorldVector(m_localXAxis1));
}

double PhysAxisJoint::getJointSpeed() const {
    const PhysBody* bA = m_bodyA;
    const PhysBody* bB = m_bodyB;
    const PhysVec2 r1 = anchorArm(bA, m_localAnchor1);
    const PhysVec2 r2 = anchorArm(bB, m_localAnchor2);
    const PhysVec2 d = (bB->m_sweep.c + r2) - (bA->m_sweep.c + r1);
    const PhysVec2 axis = bA->getWorldVector(m_localXAxis1);
    const double wA = bA->m_angularVelocity, wB = bB->m_angularVelocity;
    // Time derivative of dot(d, axis): the first term comes from the axis turning with bodyA, and
    // the second from the relative velocity of the two anchors.
    return dot(d, cross(wA, axis)) +
           dot(axis, bB->m_linearVelocity + cross(wB, r2) - bA->m_linearVelocity - cross(wA, r1));
}

}  // namespace physics::dynamics::joints
