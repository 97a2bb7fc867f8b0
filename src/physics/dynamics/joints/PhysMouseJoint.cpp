/*
 * Pulls bodyB's anchor towards m_target with a soft constraint. The constructor fixes the anchor
 * from the target's position in bodyB's frame. initVelocityConstraints builds the 2x2 effective
 * mass with the spring's gamma on its diagonal, plus the bias beta·C. solveVelocityConstraints
 * applies the impulse, clamped so that its total stays within dt·m_maxForce. bodyA is never moved.
 */
#include "physics/dynamics/joints/PhysMouseJoint.h"

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/joints/PhysJointMath.h"

namespace physics::dynamics::joints {

using common::PhysSettings;

PhysMouseJoint::PhysMouseJoint(const PhysMouseJointDef& def)
    : PhysJoint(def),
      PhysSpring(def.frequencyHz, def.dampingRatio),
      m_maxForce(def.maxForce),
      m_target(def.target) {
    const PhysVec2 t = m_target - m_bodyB->m_xf.position;
    const PhysMat22& R = m_bodyB->m_xf.R;
    // Multiplying by the transpose of R turns t into bodyB's local axes, giving the target
    // relative to the body's origin.
    m_localAnchor.set(t.x * R.col1.x + t.y * R.col1.y, t.x * R.col2.x + t.y * R.col2.y);
}

void PhysMouseJoint::setTarget(const PhysVec2& target) {
    if (!m_bodyB->isAwake()) m_bodyB->setAwake(true);
    m_target = target;
}

void PhysMouseJoint::initVelocityConstraints(const PhysTimeStep& step) {
    PhysBody* b = m_bodyB;
    const double dt = step.dt;
    const double k = soften(b->getMass(), dt);
    m_beta = dt * k * m_gamma;

    const PhysVec2 r = anchorArm(b, m_localAnchor);
    const double invMass = b->m_invMass, invI = b->m_invI;
    K1.col1.set(invMass, 0);
    K1.col2.set(0, invMass);
    K2.col1.set(invI * r.y * r.y, -invI * r.x * r.y);
    K2.col2.set(-invI * r.x * r.y, invI * r.x * r.x);
    K.setM(K1);
    K.addM(K2);
    // Adding gamma to the diagonal softens the row: the larger gamma is, the smaller the impulse
    // for the same error.
    K.col1.x += m_gamma;
    K.col2.y += m_gamma;
    K.getInverse(m_mass);

    m_C = b->m_sweep.c + r - m_target;
    // A dragged body loses a little spin every step.
    b->m_angularVelocity *= 0.98;

    // Warm starting always: the drag is a continuous pull.
    m_impulse.multiply(step.dtRatio);
    b->m_linearVelocity.add(invMass * m_impulse);
    b->m_angularVelocity += invI * cross(r, m_impulse);
}

void PhysMouseJoint::solveVelocityConstraints(const PhysTimeStep& step) {
    PhysBody* b = m_bodyB;
    const PhysVec2 r = anchorArm(b, m_localAnchor);
    const PhysVec2 Cdot = b->m_linearVelocity + cross(b->m_angularVelocity, r);
    const PhysVec2 t = Cdot + m_beta * m_C + m_gamma * m_impulse;
    PhysVec2 impulse = multiply(m_mass, t);
    impulse.negativeSelf();
    const PhysVec2 old = m_impulse;
    m_impulse.add(impulse);
    const double maxImpulse = step.dt * m_maxForce;
    // The accumulated impulse is clamped first and only its change is applied, so the total pull
    // stays within dt·m_maxForce. For example, dt 1/60 and maxForce 600 cap it at 10. A maxForce
    // of 0 makes every applied impulse zero.
    if (m_impulse.lengthSquared() > maxImpulse * maxImpulse) {
        m_impulse.multiply(maxImpulse / m_impulse.length());
    }
    impulse = m_impulse - old;
    b->m_linearVelocity.add(b->m_invMass * impulse);
    b->m_angularVelocity += b->m_invI * cross(r, impulse);
}

PhysVec2 PhysMouseJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchor); }
PhysVec2 PhysMouseJoint::getReactionForce(double inv_dt) const {
    return PhysVec2(inv_dt * m_impulse.x, inv_dt * m_impulse.y);
}

}  // namespace physics::dynamics::joints
