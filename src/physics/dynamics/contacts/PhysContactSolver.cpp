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
        cc.invMassA = bodyA->m_invMass;
        cc.invIA = bodyA->m_invI;
        cc.invMassB = bodyB->m_invMass;
        cc.invIB = bodyB->m_invI;
        cc.indexA = bodyA->m_islandIndex;
        cc.indexB = bodyB->m_islandIndex;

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

void PhysContactSolver::loadVelocities(PhysBody* const* bodies, int bodyCount) {
    if (static_cast<int>(m_velocities.size()) < bodyCount) m_velocities.resize(bodyCount);
    for (int i = 0; i < bodyCount; ++i) {
        const PhysBody* b = bodies[i];
        m_velocities[i] = {b->m_linearVelocity.x, b->m_linearVelocity.y, b->m_angularVelocity};
    }
}

void PhysContactSolver::storeVelocities(PhysBody* const* bodies, int bodyCount) const {
    for (int i = 0; i < bodyCount; ++i) {
        PhysBody* b = bodies[i];
        b->m_linearVelocity.set(m_velocities[i].vx, m_velocities[i].vy);
        b->m_angularVelocity = m_velocities[i].w;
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
        PhysSolverVelocity& velocityA = m_velocities[c.indexA];
        PhysSolverVelocity& velocityB = m_velocities[c.indexB];
        // The two bodies' velocities in locals for the constraint, written back at its end.
        double vAx = velocityA.vx, vAy = velocityA.vy, wA = velocityA.w;
        double vBx = velocityB.vx, vBy = velocityB.vy, wB = velocityB.w;
        const double invMassA = c.invMassA, invIA = c.invIA, invMassB = c.invMassB, invIB = c.invIB;
        const double nx = c.normal.x, ny = c.normal.y;
        const double tx = ny, ty = -nx;

        // Relative velocity at a point: vB + wB × rB - vA - wA × rA.
        auto relative = [&](const PhysContactConstraintPoint& p, double& dx, double& dy) {
            dx = vBx - wB * p.rB.y - vAx + wA * p.rA.y;
            dy = vBy + wB * p.rB.x - vAy - wA * p.rA.x;
        };
        // The impulse P at the point: away from A, towards B.
        auto apply = [&](const PhysContactConstraintPoint& p, double px, double py) {
            vAx -= invMassA * px;
            vAy -= invMassA * py;
            wA -= invIA * (p.rA.x * py - p.rA.y * px);
            vBx += invMassB * px;
            vBy += invMassB * py;
            wB += invIB * (p.rB.x * py - p.rB.y * px);
        };

        for (int j = 0; j < c.pointCount; ++j) {
            PhysContactConstraintPoint& ccp = c.points[j];
            double dx, dy;
            relative(ccp, dx, dy);
            double lambda = -ccp.tangentMass * (dx * tx + dy * ty);
            const double maxFriction = c.friction * ccp.normalImpulse;
            const double newImpulse = PhysMath::clamp(ccp.tangentImpulse + lambda, -maxFriction, maxFriction);
            lambda = newImpulse - ccp.tangentImpulse;
            apply(ccp, lambda * tx, lambda * ty);
            ccp.tangentImpulse = newImpulse;
        }

        if (c.pointCount == 1) {
            PhysContactConstraintPoint& ccp = c.points[0];
            double dx, dy;
            relative(ccp, dx, dy);
            double lambda = -ccp.normalMass * (dx * nx + dy * ny - ccp.velocityBias);
            const double sum = ccp.normalImpulse + lambda;
            const double newImpulse = sum > 0 ? sum : 0;
            lambda = newImpulse - ccp.normalImpulse;
            apply(ccp, lambda * nx, lambda * ny);
            ccp.normalImpulse = newImpulse;
        } else if (c.pointCount == 2) {
            PhysContactConstraintPoint& cp1 = c.points[0];
            PhysContactConstraintPoint& cp2 = c.points[1];
            const double a1 = cp1.normalImpulse;
            const double a2 = cp2.normalImpulse;
            double dx, dy;
            relative(cp1, dx, dy);
            const double vn1 = dx * nx + dy * ny;
            relative(cp2, dx, dy);
            const double vn2 = dx * nx + dy * ny;
            const double b1 = vn1 - cp1.velocityBias - (c.K.col1.x * a1 + c.K.col2.x * a2);
            const double b2 = vn2 - cp2.velocityBias - (c.K.col1.y * a1 + c.K.col2.y * a2);

            // The first of the four complementarity cases that holds; none may.
            double x1 = -(c.normalMass.col1.x * b1 + c.normalMass.col2.x * b2);
            double x2 = -(c.normalMass.col1.y * b1 + c.normalMass.col2.y * b2);
            bool accepted = x1 >= 0 && x2 >= 0;
            if (!accepted) {
                x1 = -cp1.normalMass * b1;
                x2 = 0;
                accepted = x1 >= 0 && c.K.col1.y * x1 + b2 >= 0;
            }
            if (!accepted) {
                x1 = 0;
                x2 = -cp2.normalMass * b2;
                accepted = x2 >= 0 && c.K.col2.x * x2 + b1 >= 0;
            }
            if (!accepted) {
                x1 = 0;
                x2 = 0;
                accepted = b1 >= 0 && b2 >= 0;
            }
            if (accepted) {
                const double d1 = x1 - a1;
                const double d2 = x2 - a2;
                const double p1x = d1 * nx, p1y = d1 * ny;
                const double p2x = d2 * nx, p2y = d2 * ny;
                vAx -= invMassA * (p1x + p2x);
                vAy -= invMassA * (p1y + p2y);
                wA -= invIA * (cp1.rA.x * p1y - cp1.rA.y * p1x + (cp2.rA.x * p2y - cp2.rA.y * p2x));
                vBx += invMassB * (p1x + p2x);
                vBy += invMassB * (p1y + p2y);
                wB += invIB * (cp1.rB.x * p1y - cp1.rB.y * p1x + (cp2.rB.x * p2y - cp2.rB.y * p2x));
                cp1.normalImpulse = x1;
                cp2.normalImpulse = x2;
            }
        }
        velocityA = {vAx, vAy, wA};
        velocityB = {vBx, vBy, wB};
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
        bool moved = false;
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
            moved = moved || C != 0;
            const double px = impulse * n.x, py = impulse * n.y;
            bodyA->m_sweep.c.x -= invMassA * px;
            bodyA->m_sweep.c.y -= invMassA * py;
            bodyA->m_sweep.a -= invIA * (rAx * py - rAy * px);
            bodyB->m_sweep.c.x += invMassB * px;
            bodyB->m_sweep.c.y += invMassB * py;
            bodyB->m_sweep.a += invIB * (rBx * py - rBy * px);
        }
        // Within a constraint only the sweeps are read, so the transforms
        // follow once; without a correction, or with mass 0, nothing moved.
        if (!moved) continue;
        if (bodyA->m_type == PhysBody::phys_dynamicBody) bodyA->synchronizeTransform();
        if (bodyB->m_type == PhysBody::phys_dynamicBody) bodyB->synchronizeTransform();
    }
    return minSeparation > -1.5 * PhysSettings::phys_linearSlop;
}

}  // namespace physics::dynamics::contacts
