#include "physics/dynamics/contacts/PhysContactSolver.h"

#include "physics/collision/PhysWorldManifold.h"
#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/contacts/PhysPositionSolverManifold.h"

namespace physics::dynamics::contacts {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysVec2;

namespace {
collision::PhysWorldManifold s_worldManifold;
PhysPositionSolverManifold s_psm;

inline double cross(const PhysVec2& a, const PhysVec2& b) { return a.x * b.y - a.y * b.x; }

// Applies the impulse P at rA/rB: away from A, towards B.
inline void applyImpulse(PhysBody* bodyA, PhysBody* bodyB, double& wA, double& wB, const PhysVec2& rA,
                         const PhysVec2& rB, double px, double py) {
    PhysVec2& vA = bodyA->m_linearVelocity;
    PhysVec2& vB = bodyB->m_linearVelocity;
    vA.x -= bodyA->m_invMass * px;
    vA.y -= bodyA->m_invMass * py;
    wA -= bodyA->m_invI * (rA.x * py - rA.y * px);
    vB.x += bodyB->m_invMass * px;
    vB.y += bodyB->m_invMass * py;
    wB += bodyB->m_invI * (rB.x * py - rB.y * px);
}
}  // namespace

void PhysContactSolver::initialize(const PhysTimeStep& step, PhysContact* const* contacts, int contactCount) {
    m_constraintCount = contactCount;
    if (static_cast<int>(m_constraints.size()) < contactCount) m_constraints.resize(contactCount);
    for (int i = 0; i < contactCount; ++i) {
        PhysContact* contact = contacts[i];
        PhysFixture* fixtureA = contact->m_fixtureA;
        PhysFixture* fixtureB = contact->m_fixtureB;
        const double radiusA = fixtureA->m_shape->m_radius;
        const double radiusB = fixtureB->m_shape->m_radius;
        PhysBody* bodyA = fixtureA->m_body;
        PhysBody* bodyB = fixtureB->m_body;
        collision::PhysManifold* manifold = contact->getManifold();
        const double friction = PhysSettings::physMixFriction(fixtureA->m_friction, fixtureB->m_friction);
        const double restitution = PhysSettings::physMixRestitution(fixtureA->m_restitution, fixtureB->m_restitution);
        const PhysVec2& vA = bodyA->m_linearVelocity;
        const PhysVec2& vB = bodyB->m_linearVelocity;
        const double wA = bodyA->m_angularVelocity;
        const double wB = bodyB->m_angularVelocity;

        PhysSettings::physAssert(manifold->m_pointCount > 0);
        s_worldManifold.initialize(*manifold, bodyA->m_xf, radiusA, bodyB->m_xf, radiusB);
        const PhysVec2 n = s_worldManifold.m_normal;

        PhysContactConstraint& cc = m_constraints[i];
        cc.bodyA = bodyA;
        cc.bodyB = bodyB;
        cc.manifold = manifold;
        cc.normal = n;
        cc.pointCount = manifold->m_pointCount;
        cc.friction = friction;
        cc.restitution = restitution;
        cc.localPlaneNormal = manifold->m_localPlaneNormal;
        cc.localPoint = manifold->m_localPoint;
        cc.radius = radiusA + radiusB;
        cc.type = manifold->m_type;

        const double invMassA = bodyA->m_invMass, invMassB = bodyB->m_invMass;
        const double invIA = bodyA->m_invI, invIB = bodyB->m_invI;
        const double massA = bodyA->m_mass, massB = bodyB->m_mass;
        for (int k = 0; k < cc.pointCount; ++k) {
            const collision::PhysManifoldPoint& mp = manifold->m_points[k];
            PhysContactConstraintPoint& cp = cc.points[k];
            cp.normalImpulse = mp.m_normalImpulse;
            cp.tangentImpulse = mp.m_tangentImpulse;
            cp.localPoint = mp.m_localPoint;
            const PhysVec2& p = s_worldManifold.m_points[k];
            cp.rA.set(p.x - bodyA->m_sweep.c.x, p.y - bodyA->m_sweep.c.y);
            cp.rB.set(p.x - bodyB->m_sweep.c.x, p.y - bodyB->m_sweep.c.y);
            const double rnA = cross(cp.rA, n);
            const double rnB = cross(cp.rB, n);
            cp.normalMass = 1.0 / (invMassA + invMassB + invIA * rnA * rnA + invIB * rnB * rnB);
            cp.equalizedMass = 1.0 / (massA * invMassA + massB * invMassB + massA * invIA * rnA * rnA +
                                      massB * invIB * rnB * rnB);
            const PhysVec2 t(n.y, -n.x);
            const double rtA = cross(cp.rA, t);
            const double rtB = cross(cp.rB, t);
            cp.tangentMass = 1.0 / (invMassA + invMassB + invIA * rtA * rtA + invIB * rtB * rtB);
            cp.velocityBias = 0;
            const double vRel = n.x * (vB.x - wB * cp.rB.y - vA.x + wA * cp.rA.y) +
                                n.y * (vB.y + wB * cp.rB.x - vA.y - wA * cp.rA.x);
            if (vRel < -PhysSettings::phys_velocityThreshold) cp.velocityBias = -restitution * vRel;
        }

        if (cc.pointCount == 2) {
            const PhysContactConstraintPoint& cp1 = cc.points[0];
            const PhysContactConstraintPoint& cp2 = cc.points[1];
            const double rn1A = cross(cp1.rA, n), rn1B = cross(cp1.rB, n);
            const double rn2A = cross(cp2.rA, n), rn2B = cross(cp2.rB, n);
            const double k11 = invMassA + invMassB + invIA * rn1A * rn1A + invIB * rn1B * rn1B;
            const double k22 = invMassA + invMassB + invIA * rn2A * rn2A + invIB * rn2B * rn2B;
            const double k12 = invMassA + invMassB + invIA * rn1A * rn2A + invIB * rn1B * rn2B;
            // Solve both points together only while the block is well conditioned.
            if (k11 * k11 < 100.0 * (k11 * k22 - k12 * k12)) {
                cc.K.col1.set(k11, k12);
                cc.K.col2.set(k12, k22);
                cc.K.getInverse(cc.normalMass);
            } else {
                cc.pointCount = 1;
            }
        }
    }
}

void PhysContactSolver::initVelocityConstraints(const PhysTimeStep& step) {
    for (int i = 0; i < m_constraintCount; ++i) {
        PhysContactConstraint& c = m_constraints[i];
        const PhysVec2 n = c.normal;
        const PhysVec2 t(n.y, -n.x);
        if (!step.warmStarting) {
            for (int j = 0; j < c.pointCount; ++j) {
                c.points[j].normalImpulse = 0;
                c.points[j].tangentImpulse = 0;
            }
            continue;
        }
        PhysBody* bodyA = c.bodyA;
        PhysBody* bodyB = c.bodyB;
        for (int j = 0; j < c.pointCount; ++j) {
            PhysContactConstraintPoint& ccp = c.points[j];
            ccp.normalImpulse *= step.dtRatio;
            ccp.tangentImpulse *= step.dtRatio;
            const double px = ccp.normalImpulse * n.x + ccp.tangentImpulse * t.x;
            const double py = ccp.normalImpulse * n.y + ccp.tangentImpulse * t.y;
            bodyA->m_angularVelocity -= bodyA->m_invI * (ccp.rA.x * py - ccp.rA.y * px);
            bodyA->m_linearVelocity.x -= bodyA->m_invMass * px;
            bodyA->m_linearVelocity.y -= bodyA->m_invMass * py;
            bodyB->m_angularVelocity += bodyB->m_invI * (ccp.rB.x * py - ccp.rB.y * px);
            bodyB->m_linearVelocity.x += bodyB->m_invMass * px;
            bodyB->m_linearVelocity.y += bodyB->m_invMass * py;
        }
    }
}

void PhysContactSolver::solveVelocityConstraints() {
    for (int i = 0; i < m_constraintCount; ++i) {
        PhysContactConstraint& c = m_constraints[i];
        PhysBody* bodyA = c.bodyA;
        PhysBody* bodyB = c.bodyB;
        double wA = bodyA->m_angularVelocity;
        double wB = bodyB->m_angularVelocity;
        const PhysVec2& vA = bodyA->m_linearVelocity;
        const PhysVec2& vB = bodyB->m_linearVelocity;
        const PhysVec2 n = c.normal;
        const PhysVec2 t(n.y, -n.x);

        // Relative velocity at a point: vB + wB × rB - vA - wA × rA.
        auto relative = [&](const PhysContactConstraintPoint& p, double& dx, double& dy) {
            dx = vB.x - wB * p.rB.y - vA.x + wA * p.rA.y;
            dy = vB.y + wB * p.rB.x - vA.y - wA * p.rA.x;
        };

        for (int j = 0; j < c.pointCount; ++j) {
            PhysContactConstraintPoint& ccp = c.points[j];
            double dx, dy;
            relative(ccp, dx, dy);
            double lambda = -ccp.tangentMass * (dx * t.x + dy * t.y);
            const double maxFriction = c.friction * ccp.normalImpulse;
            const double newImpulse = PhysMath::clamp(ccp.tangentImpulse + lambda, -maxFriction, maxFriction);
            lambda = newImpulse - ccp.tangentImpulse;
            applyImpulse(bodyA, bodyB, wA, wB, ccp.rA, ccp.rB, lambda * t.x, lambda * t.y);
            ccp.tangentImpulse = newImpulse;
        }

        if (c.pointCount == 1) {
            PhysContactConstraintPoint& ccp = c.points[0];
            double dx, dy;
            relative(ccp, dx, dy);
            double lambda = -ccp.normalMass * (dx * n.x + dy * n.y - ccp.velocityBias);
            const double sum = ccp.normalImpulse + lambda;
            const double newImpulse = sum > 0 ? sum : 0;
            lambda = newImpulse - ccp.normalImpulse;
            applyImpulse(bodyA, bodyB, wA, wB, ccp.rA, ccp.rB, lambda * n.x, lambda * n.y);
            ccp.normalImpulse = newImpulse;
        } else if (c.pointCount == 2) {
            PhysContactConstraintPoint& cp1 = c.points[0];
            PhysContactConstraintPoint& cp2 = c.points[1];
            const double a1 = cp1.normalImpulse;
            const double a2 = cp2.normalImpulse;
            double dx, dy;
            relative(cp1, dx, dy);
            const double vn1 = dx * n.x + dy * n.y;
            relative(cp2, dx, dy);
            const double vn2 = dx * n.x + dy * n.y;
            const double b1 = vn1 - cp1.velocityBias - (c.K.col1.x * a1 + c.K.col2.x * a2);
            const double b2 = vn2 - cp2.velocityBias - (c.K.col1.y * a1 + c.K.col2.y * a2);

            double x1, x2;
            bool accepted = false;
            x1 = -(c.normalMass.col1.x * b1 + c.normalMass.col2.x * b2);
            x2 = -(c.normalMass.col1.y * b1 + c.normalMass.col2.y * b2);
            if (x1 >= 0 && x2 >= 0) accepted = true;
            if (!accepted) {
                x1 = -cp1.normalMass * b1;
                x2 = 0;
                const double vn2b = c.K.col1.y * x1 + b2;
                accepted = x1 >= 0 && vn2b >= 0;
            }
            if (!accepted) {
                x1 = 0;
                x2 = -cp2.normalMass * b2;
                const double vn1b = c.K.col2.x * x2 + b1;
                accepted = x2 >= 0 && vn1b >= 0;
            }
            if (!accepted) {
                x1 = 0;
                x2 = 0;
                accepted = b1 >= 0 && b2 >= 0;
            }
            if (accepted) {
                const double d1 = x1 - a1;
                const double d2 = x2 - a2;
                const double p1x = d1 * n.x, p1y = d1 * n.y;
                const double p2x = d2 * n.x, p2y = d2 * n.y;
                PhysVec2& vAm = bodyA->m_linearVelocity;
                PhysVec2& vBm = bodyB->m_linearVelocity;
                vAm.x -= bodyA->m_invMass * (p1x + p2x);
                vAm.y -= bodyA->m_invMass * (p1y + p2y);
                wA -= bodyA->m_invI * (cp1.rA.x * p1y - cp1.rA.y * p1x + cp2.rA.x * p2y - cp2.rA.y * p2x);
                vBm.x += bodyB->m_invMass * (p1x + p2x);
                vBm.y += bodyB->m_invMass * (p1y + p2y);
                wB += bodyB->m_invI * (cp1.rB.x * p1y - cp1.rB.y * p1x + cp2.rB.x * p2y - cp2.rB.y * p2x);
                cp1.normalImpulse = x1;
                cp2.normalImpulse = x2;
            }
        }
        bodyA->m_angularVelocity = wA;
        bodyB->m_angularVelocity = wB;
    }
}

void PhysContactSolver::finalizeVelocityConstraints() {
    for (int i = 0; i < m_constraintCount; ++i) {
        const PhysContactConstraint& c = m_constraints[i];
        for (int j = 0; j < c.pointCount; ++j) {
            c.manifold->m_points[j].m_normalImpulse = c.points[j].normalImpulse;
            c.manifold->m_points[j].m_tangentImpulse = c.points[j].tangentImpulse;
        }
    }
}

bool PhysContactSolver::solvePositionConstraints(double baumgarte) {
    double minSeparation = 0;
    for (int i = 0; i < m_constraintCount; ++i) {
        const PhysContactConstraint& c = m_constraints[i];
        PhysBody* bodyA = c.bodyA;
        PhysBody* bodyB = c.bodyB;
        const double invMassA = bodyA->m_mass * bodyA->m_invMass;
        const double invIA = bodyA->m_mass * bodyA->m_invI;
        const double invMassB = bodyB->m_mass * bodyB->m_invMass;
        const double invIB = bodyB->m_mass * bodyB->m_invI;
        s_psm.initialize(c);
        const PhysVec2 n = s_psm.m_normal;
        for (int j = 0; j < c.pointCount; ++j) {
            const PhysContactConstraintPoint& ccp = c.points[j];
            const PhysVec2& p = s_psm.m_points[j];
            const double separation = s_psm.m_separations[j];
            const double rAx = p.x - bodyA->m_sweep.c.x, rAy = p.y - bodyA->m_sweep.c.y;
            const double rBx = p.x - bodyB->m_sweep.c.x, rBy = p.y - bodyB->m_sweep.c.y;
            minSeparation = PhysMath::min(minSeparation, separation);
            const double C = PhysMath::clamp(baumgarte * (separation + PhysSettings::phys_linearSlop),
                                             -PhysSettings::phys_maxLinearCorrection, 0.0);
            const double impulse = -ccp.equalizedMass * C;
            const double px = impulse * n.x, py = impulse * n.y;
            bodyA->m_sweep.c.x -= invMassA * px;
            bodyA->m_sweep.c.y -= invMassA * py;
            bodyA->m_sweep.a -= invIA * (rAx * py - rAy * px);
            bodyA->synchronizeTransform();
            bodyB->m_sweep.c.x += invMassB * px;
            bodyB->m_sweep.c.y += invMassB * py;
            bodyB->m_sweep.a += invIB * (rBx * py - rBy * px);
            bodyB->synchronizeTransform();
        }
    }
    return minSeparation > -1.5 * PhysSettings::phys_linearSlop;
}

}  // namespace physics::dynamics::contacts
