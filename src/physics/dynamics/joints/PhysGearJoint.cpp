/*
 * Gear joint that ties two revolute or prismatic joints so that coordinate1 + ratio * coordinate2
 * stays at the value measured at construction. The constructor takes each coupled joint apart
 * through coupleSide. Each step, initVelocityConstraints builds a one-row Jacobian from fillSide
 * and its inverse mass. The velocity pass drives that row's speed to zero, and the position pass
 * corrects the coordinate drift through the same Jacobian.
 */
#include "physics/dynamics/joints/PhysGearJoint.h"

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/joints/PhysJointMath.h"
#include "physics/dynamics/joints/PhysPrismaticJoint.h"
#include "physics/dynamics/joints/PhysRevoluteJoint.h"
#include "runtime/ClassInfo.h"
#include "runtime/TextError.h"

namespace physics::dynamics::joints {

namespace {
// Takes one coupled joint apart: its ground, the gear's body on that side, its
// anchors and its current coordinate.
void coupleSide(PhysJoint* joint, PhysRevoluteJoint*& revolute, PhysPrismaticJoint*& prismatic, PhysBody*& ground,
                PhysBody*& body, PhysVec2& groundAnchor, PhysVec2& localAnchor, double& coordinate) {
    if (!joint) throw runtime::TextError("Gear joint needs two joints");
    ground = joint->getBodyA();
    body = joint->getBodyB();
    // Any type other than revolute goes down the prismatic path, where a failed cast raises the
    // invalid-cast error.
    if (joint->m_type == PhysJoint::e_revoluteJoint) {
        revolute = dynamic_cast<PhysRevoluteJoint*>(joint);
        if (!revolute) runtime::throwInvalidCast();
        groundAnchor = revolute->m_localAnchor1;
        localAnchor = revolute->m_localAnchor2;
        coordinate = revolute->getJointAngle();
    } else {
        prismatic = dynamic_cast<PhysPrismaticJoint*>(joint);
        if (!prismatic) runtime::throwInvalidCast();
        groundAnchor = prismatic->m_localAnchor1;
        localAnchor = prismatic->m_localAnchor2;
        coordinate = prismatic->getJointTranslation();
    }
}

// The row of one side: a revolute side turns, a prismatic side slides along its ground's axis.
double fillSide(const PhysRevoluteJoint* revolute, const PhysPrismaticJoint* prismatic, const PhysBody* ground,
                const PhysBody* body, const PhysVec2& localAnchor, double ratio, PhysVec2& linear, double& angular) {
    if (revolute) {
        // A revolute side only turns, e.g. two revolute sides with ratio 2 give angular terms -1
        // and -2 and K = iA + 4·iB.
        angular = -ratio;
        return ratio * ratio * body->m_invI;
    }
    // The slide axis is the prismatic joint's own axis turned by the ground's rotation, and the
    // arm runs to the gear body's anchor.
    const PhysVec2 ug = rotate(ground->m_xf.R, prismatic->m_localXAxis1);
    const PhysVec2 r = anchorArm(body, localAnchor);
    const double crug = cross(r, ug);
    linear.set(-ratio * ug.x, -ratio * ug.y);
    angular = -ratio * crug;
    return ratio * ratio * (body->m_invMass + body->m_invI * crug * crug);
}
}  // namespace

PhysGearJoint::PhysGearJoint(const PhysGearJointDef& def)
    : PhysAnchoredJoint(def), m_joint1(def.joint1), m_joint2(def.joint2) {
    double coordinate1 = 0, coordinate2 = 0;
    // The gear's bodies become the coupled joints' bodyB bodies, and its anchors become their
    // bodyB anchors.
    coupleSide(def.joint1, m_revolute1, m_prismatic1, m_ground1, m_bodyA, m_groundAnchor1, m_localAnchor1,
               coordinate1);
    coupleSide(def.joint2, m_revolute2, m_prismatic2, m_ground2, m_bodyB, m_groundAnchor2, m_localAnchor2,
               coordinate2);
    m_ratio = def.ratio;
    // Reference value of the coupled coordinates, e.g. angle 0.5, translation 0.1 and ratio 2 give
    // 0.7.
    m_constant = coordinate1 + m_ratio * coordinate2;
}

// A null joint is never reported as used.
bool PhysGearJoint::uses(const PhysJoint* joint) const { return joint && (joint == m_joint1 || joint == m_joint2); }

double PhysGearJoint::coordinate1() const {
    // Read live from the coupled joint, so the position pass sees the bodies' current pose.
    return m_revolute1 ? m_revolute1->getJointAngle() : m_prismatic1->getJointTranslation();
}

double PhysGearJoint::coordinate2() const {
    return m_revolute2 ? m_revolute2->getJointAngle() : m_prismatic2->getJointTranslation();
}

void PhysGearJoint::initVelocityConstraints(const PhysTimeStep& step) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    m_J.setZero();
    double K = fillSide(m_revolute1, m_prismatic1, m_ground1, bA, m_localAnchor1, 1.0, m_J.linearA, m_J.angularA);
    K += fillSide(m_revolute2, m_prismatic2, m_ground2, bB, m_localAnchor2, m_ratio, m_J.linearB, m_J.angularB);
    // A row with no inverse mass leaves m_mass at 0, so no impulse is applied.
    m_mass = K > 0 ? 1.0 / K : 0;
    if (step.warmStarting) {
        // The stored impulse is applied at full size.
        bA->m_linearVelocity.add((bA->m_invMass * m_impulse) * m_J.linearA);
        bA->m_angularVelocity += bA->m_invI * m_impulse * m_J.angularA;
        bB->m_linearVelocity.add((bB->m_invMass * m_impulse) * m_J.linearB);
        bB->m_angularVelocity += bB->m_invI * m_impulse * m_J.angularB;
    } else {
        m_impulse = 0;
    }
}

void PhysGearJoint::solveVelocityConstraints(const PhysTimeStep&) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    const double Cdot = m_J.compute(bA->m_linearVelocity, bA->m_angularVelocity, bB->m_linearVelocity,
                                    bB->m_angularVelocity);
    // The row's speed from both bodies' velocities is driven to zero.
    const double impulse = -m_mass * Cdot;
    m_impulse += impulse;
    bA->m_linearVelocity.add((bA->m_invMass * impulse) * m_J.linearA);
    bA->m_angularVelocity += bA->m_invI * impulse * m_J.angularA;
    bB->m_linearVelocity.add((bB->m_invMass * impulse) * m_J.linearB);
    bB->m_angularVelocity += bB->m_invI * impulse * m_J.angularB;
}

bool PhysGearJoint::solvePositionConstraints(double) {
    PhysBody* bA = m_bodyA;
    PhysBody* bB = m_bodyB;
    // The position error is recomputed from live coordinates but applied through the m_J built in
    // initVelocityConstraints, and the correction is not clamped.
    const double C = m_constant - (coordinate1() + m_ratio * coordinate2());
    const double impulse = -m_mass * C;
    bA->m_sweep.c.add((bA->m_invMass * impulse) * m_J.linearA);
    bA->m_sweep.a += bA->m_invI * impulse * m_J.angularA;
    bB->m_sweep.c.add((bB->m_invMass * impulse) * m_J.linearB);
    bB->m_sweep.a += bB->m_invI * impulse * m_J.angularB;
    bA->synchronizeTransform();
    bB->synchronizeTransform();
    // The gear counts its error as none, so it never holds the position iterations back.
    return true;
}

PhysVec2 PhysGearJoint::getReactionForce(double inv_dt) const { return (m_impulse * inv_dt) * m_J.linearB; }
double PhysGearJoint::getReactionTorque(double inv_dt) const {
    const PhysVec2 r = anchorArm(m_bodyB, m_localAnchor2);
    const PhysVec2 P = m_impulse * m_J.linearB;
    // The torque about bodyB's anchor subtracts the moment of the linear reaction, r × P, from the
    // angular term.
    return inv_dt * (m_impulse * m_J.angularB - cross(r, P));
}

}  // namespace physics::dynamics::joints
