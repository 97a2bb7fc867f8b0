#include "physics/dynamics/contacts/PhysContactSolver.h"

#include <algorithm>
#include <cmath>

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
inline double cross(const PhysVec2& a, const PhysVec2& b) { return a.x * b.y - a.y * b.x; }

// A point's row (first, second) of the inverse block matrix applied to the two normal speeds.
void setBlockRow(PhysVelocityPoint& p, double first, double second, const PhysVelocityConstraint& c) {
    const double sum = first + second;
    p.blockX = sum * c.nx;
    p.blockY = sum * c.ny;
    p.blockA = first * c.points[0].rnA + second * c.points[1].rnA;
    p.blockB = first * c.points[0].rnB + second * c.points[1].rnB;
}

}  // namespace

void PhysContactSolver::initialize(const PhysTimeStep& step, PhysContact* const* contacts, int contactCount,
                                   int bodyCount, bool applyWarmStart) {
    m_constraintCount = contactCount;
    if (static_cast<int>(m_constraints.size()) < contactCount) {
        m_constraints.resize(contactCount);
        m_velocityConstraints.resize(contactCount);
    }
    schedule(contacts, contactCount, bodyCount);
    for (int i = 0; i < contactCount; ++i) {
        PhysContact* contact = contacts[i];
        PhysFixture* fixtureA = contact->m_fixtureA;
        PhysFixture* fixtureB = contact->m_fixtureB;
        const double radiusA = fixtureA->m_shape->m_radius;
        const double radiusB = fixtureB->m_shape->m_radius;
        PhysBody* bodyA = fixtureA->m_body;
        PhysBody* bodyB = fixtureB->m_body;
        collision::PhysManifold* manifold = contact->getManifold();
        const double restitution = PhysSettings::physMixRestitution(fixtureA->m_restitution, fixtureB->m_restitution);
        const PhysVec2& vA = bodyA->m_linearVelocity;
        const PhysVec2& vB = bodyB->m_linearVelocity;
        const double wA = bodyA->m_angularVelocity;
        const double wB = bodyB->m_angularVelocity;

        PhysSettings::physAssert(manifold->m_pointCount > 0);
        collision::PhysWorldManifold worldManifold;
        worldManifold.initialize(*manifold, bodyA->m_xf, radiusA, bodyB->m_xf, radiusB);
        const PhysVec2 n = worldManifold.m_normal;
        const PhysVec2 t(n.y, -n.x);

        const double invMassA = bodyA->m_invMass, invMassB = bodyB->m_invMass;
        const double invIA = bodyA->m_invI, invIB = bodyB->m_invI;
        const double massA = bodyA->m_mass, massB = bodyB->m_mass;

        PhysContactConstraint& pc = m_constraints[m_slot[i]];
        pc.indexA = bodyA->m_islandIndex;
        pc.indexB = bodyB->m_islandIndex;
        pc.pointCount = manifold->m_pointCount;
        pc.localPlaneNormal = manifold->m_localPlaneNormal;
        // The position passes place points from the centres of mass, which they move.
        const bool faceB = manifold->m_type == collision::PhysManifold::e_faceB;
        const PhysVec2& planeCenter = faceB ? bodyB->m_sweep.localCenter : bodyA->m_sweep.localCenter;
        const PhysVec2& pointCenter = faceB ? bodyA->m_sweep.localCenter : bodyB->m_sweep.localCenter;
        pc.localPoint.set(manifold->m_localPoint.x - planeCenter.x, manifold->m_localPoint.y - planeCenter.y);
        pc.radius = radiusA + radiusB;
        pc.type = manifold->m_type;
        pc.shareA = massA * invMassA;
        pc.shareIA = massA * invIA;
        pc.shareB = massB * invMassB;
        pc.shareIB = massB * invIB;

        PhysVelocityConstraint& vc = m_velocityConstraints[m_slot[i]];
        vc.manifold = manifold;
        vc.indexA = bodyA->m_islandIndex;
        vc.indexB = bodyB->m_islandIndex;
        vc.pointCount = manifold->m_pointCount;
        vc.nx = n.x;
        vc.ny = n.y;
        vc.moveAX = invMassA * n.x;
        vc.moveAY = invMassA * n.y;
        vc.moveBX = invMassB * n.x;
        vc.moveBY = invMassB * n.y;
        vc.friction = PhysSettings::physMixFriction(fixtureA->m_friction, fixtureB->m_friction);

        for (int k = 0; k < vc.pointCount; ++k) {
            const collision::PhysManifoldPoint& mp = manifold->m_points[k];
            PhysVelocityPoint& vp = vc.points[k];
            vp.normalImpulse = mp.m_normalImpulse;
            vp.tangentImpulse = mp.m_tangentImpulse;
            pc.points[k].localPoint.set(mp.m_localPoint.x - pointCenter.x, mp.m_localPoint.y - pointCenter.y);
            const PhysVec2& p = worldManifold.m_points[k];
            const PhysVec2 rA(p.x - bodyA->m_sweep.c.x, p.y - bodyA->m_sweep.c.y);
            const PhysVec2 rB(p.x - bodyB->m_sweep.c.x, p.y - bodyB->m_sweep.c.y);
            const double rnA = cross(rA, n);
            const double rnB = cross(rB, n);
            const double rtA = cross(rA, t);
            const double rtB = cross(rB, t);
            vp.rnA = rnA;
            vp.rnB = rnB;
            vp.rtA = rtA;
            vp.rtB = rtB;
            vp.normalMass = 1.0 / (invMassA + invMassB + invIA * rnA * rnA + invIB * rnB * rnB);
            pc.points[k].equalizedMass = 1.0 / (massA * invMassA + massB * invMassB + massA * invIA * rnA * rnA +
                                                 massB * invIB * rnB * rnB);
            const double tangentMass = 1.0 / (invMassA + invMassB + invIA * rtA * rtA + invIB * rtB * rtB);
            vp.frictionX = tangentMass * t.x;
            vp.frictionY = tangentMass * t.y;
            vp.frictionA = tangentMass * rtA;
            vp.frictionB = tangentMass * rtB;
            vp.turnTA = invIA * rtA;
            vp.turnTB = invIB * rtB;
            vp.turnNA = invIA * rnA;
            vp.turnNB = invIB * rnB;
            vp.velocityBias = 0;
            const double vRel = n.x * (vB.x - wB * rB.y - vA.x + wA * rA.y) + n.y * (vB.y + wB * rB.x - vA.y - wA * rA.x);
            if (vRel < -PhysSettings::phys_velocityThreshold) vp.velocityBias = -restitution * vRel;
        }

        if (vc.pointCount == 2) {
            const double rn1A = vc.points[0].rnA, rn1B = vc.points[0].rnB;
            const double rn2A = vc.points[1].rnA, rn2B = vc.points[1].rnB;
            const double k11 = invMassA + invMassB + invIA * rn1A * rn1A + invIB * rn1B * rn1B;
            const double k22 = invMassA + invMassB + invIA * rn2A * rn2A + invIB * rn2B * rn2B;
            const double k12 = invMassA + invMassB + invIA * rn1A * rn2A + invIB * rn1B * rn2B;
            // Solve both points together only while the block is well conditioned.
            if (k11 * k11 < 100.0 * (k11 * k22 - k12 * k12)) {
                vc.k11 = k11;
                vc.k12 = k12;
                vc.k22 = k22;
                double det = k11 * k22 - k12 * k12;
                if (det != 0) det = 1.0 / det;
                vc.inv11 = det * k22;
                vc.inv12 = -det * k12;
                vc.inv22 = det * k11;
                setBlockRow(vc.points[0], vc.inv11, vc.inv12, vc);
                setBlockRow(vc.points[1], vc.inv12, vc.inv22, vc);
            } else {
                vc.pointCount = 1;
                pc.pointCount = 1;
            }
        }
        if (applyWarmStart) warmStart(step, vc, invMassA, invIA, invMassB, invIB);
    }
}

void PhysContactSolver::schedule(PhysContact* const* contacts, int count, int bodyCount) {
    if (static_cast<int>(m_bodyDepth.size()) < bodyCount) m_bodyDepth.resize(bodyCount);
    if (static_cast<int>(m_slot.size()) < count) m_slot.resize(count);
    // Depths run from 1 to count; depthStart[d] counts, then places, the constraints of depth d - 1.
    if (static_cast<int>(m_depthStart.size()) < count + 2) m_depthStart.resize(count + 2);
    std::fill(m_bodyDepth.begin(), m_bodyDepth.begin() + bodyCount, 0);
    std::fill(m_depthStart.begin(), m_depthStart.begin() + count + 2, 0);
    for (int i = 0; i < count; ++i) {
        const int indexA = contacts[i]->m_fixtureA->m_body->m_islandIndex;
        const int indexB = contacts[i]->m_fixtureB->m_body->m_islandIndex;
        const int depth = std::max(m_bodyDepth[indexA], m_bodyDepth[indexB]) + 1;
        m_bodyDepth[indexA] = m_bodyDepth[indexB] = depth;
        // The slot holds the depth until the places are known.
        m_slot[i] = depth;
        ++m_depthStart[depth + 1];
    }
    for (int d = 1; d < count + 2; ++d) m_depthStart[d] += m_depthStart[d - 1];
    for (int i = 0; i < count; ++i) m_slot[i] = m_depthStart[m_slot[i]]++;
}

void PhysContactSolver::storeImpulsesOf(const PhysVelocityConstraint& c) {
    for (int j = 0; j < c.pointCount; ++j) {
        c.manifold->m_points[j].m_normalImpulse = c.points[j].normalImpulse;
        c.manifold->m_points[j].m_tangentImpulse = c.points[j].tangentImpulse;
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

void PhysContactSolver::warmStart(const PhysTimeStep& step, PhysVelocityConstraint& c, double invMassA,
                                  double invIA, double invMassB, double invIB) {
    if (!step.warmStarting) {
        for (int j = 0; j < c.pointCount; ++j) {
            c.points[j].normalImpulse = 0;
            c.points[j].tangentImpulse = 0;
        }
        return;
    }
    PhysSolverVelocity& a = m_velocities[c.indexA];
    PhysSolverVelocity& b = m_velocities[c.indexB];
    const double tx = c.ny, ty = -c.nx;
    for (int j = 0; j < c.pointCount; ++j) {
        PhysVelocityPoint& p = c.points[j];
        p.normalImpulse *= step.dtRatio;
        p.tangentImpulse *= step.dtRatio;
        const double px = p.normalImpulse * c.nx + p.tangentImpulse * tx;
        const double py = p.normalImpulse * c.ny + p.tangentImpulse * ty;
        a.w -= invIA * (p.normalImpulse * p.rnA + p.tangentImpulse * p.rtA);
        a.vx -= invMassA * px;
        a.vy -= invMassA * py;
        b.w += invIB * (p.normalImpulse * p.rnB + p.tangentImpulse * p.rtB);
        b.vx += invMassB * px;
        b.vy += invMassB * py;
    }
}

namespace {
// One friction point: the tangent impulse that stops sliding, capped by the
// friction cone of the current normal impulse, applied to the bodies A and B.
// Along the tangent t = (ny, -nx) a body moves by (ny, -nx) per unit impulse.
[[gnu::always_inline]] inline void solveFriction(const PhysVelocityConstraint& c, PhysVelocityPoint& p,
                                                 PhysSolverVelocity& a, PhysSolverVelocity& b) {
    // The change of impulse that stops sliding, as tangentMass × the tangent speed.
    const double stop = ((b.vx - a.vx) * p.frictionX + (b.vy - a.vy) * p.frictionY) +
                        (b.w * p.frictionB - a.w * p.frictionA);
    const double maxFriction = c.friction * p.normalImpulse;
    const double newImpulse = PhysMath::clamp(p.tangentImpulse - stop, -maxFriction, maxFriction);
    const double lambda = newImpulse - p.tangentImpulse;
    p.tangentImpulse = newImpulse;
    a.vx -= lambda * c.moveAY;
    a.vy += lambda * c.moveAX;
    a.w -= lambda * p.turnTA;
    b.vx += lambda * c.moveBY;
    b.vy -= lambda * c.moveBX;
    b.w += lambda * p.turnTB;
}

// Pushes A and B apart along the normal by the impulses d1 at point 1 and d2 at point 2.
[[gnu::always_inline]] inline void applyNormal(const PhysVelocityConstraint& c, double d1, double d2,
                                               PhysSolverVelocity& a, PhysSolverVelocity& b) {
    const double d = d1 + d2;
    a.vx -= d * c.moveAX;
    a.vy -= d * c.moveAY;
    a.w -= d1 * c.points[0].turnNA + d2 * c.points[1].turnNA;
    b.vx += d * c.moveBX;
    b.vy += d * c.moveBY;
    b.w += d1 * c.points[0].turnNB + d2 * c.points[1].turnNB;
}

// The non-penetration impulses of a two-point manifold, solved as one block:
// the first of the four complementarity cases that holds; none may. The
// first case, both points pushing, is the common one: its impulses come from
// the block rows directly, the speeds the other cases need only when it fails.
[[gnu::always_inline]] inline void solveNormalBlock(PhysVelocityConstraint& c, PhysSolverVelocity& a,
                                                    PhysSolverVelocity& b) {
    PhysVelocityPoint& p1 = c.points[0];
    PhysVelocityPoint& p2 = c.points[1];
    const double a1 = p1.normalImpulse;
    const double a2 = p2.normalImpulse;
    // With the normal speeds vn, b = vn - (bias + K·a), so x = -K⁻¹·b = K⁻¹·(bias + K·a) - K⁻¹·vn.
    const double c1 = p1.velocityBias + (c.k11 * a1 + c.k12 * a2);
    const double c2 = p2.velocityBias + (c.k12 * a1 + c.k22 * a2);
    const double dvx = b.vx - a.vx, dvy = b.vy - a.vy;
    const auto blockRow = [&](const PhysVelocityPoint& p) {
        return (dvx * p.blockX + dvy * p.blockY) + (b.w * p.blockB - a.w * p.blockA);
    };
    double x1 = (c.inv11 * c1 + c.inv12 * c2) - blockRow(p1);
    double x2 = (c.inv12 * c1 + c.inv22 * c2) - blockRow(p2);
    bool accepted = x1 >= 0 && x2 >= 0;
    if (!accepted) {
        const double dvn = dvx * c.nx + dvy * c.ny;
        const double b1 = (dvn + (b.w * p1.rnB - a.w * p1.rnA)) - c1;
        const double b2 = (dvn + (b.w * p2.rnB - a.w * p2.rnA)) - c2;
        x1 = -p1.normalMass * b1;
        x2 = 0;
        accepted = x1 >= 0 && c.k12 * x1 + b2 >= 0;
        if (!accepted) {
            x1 = 0;
            x2 = -p2.normalMass * b2;
            accepted = x2 >= 0 && c.k12 * x2 + b1 >= 0;
        }
        if (!accepted) {
            x1 = 0;
            x2 = 0;
            accepted = b1 >= 0 && b2 >= 0;
        }
        if (!accepted) return;
    }
    applyNormal(c, x1 - a1, x2 - a2, a, b);
    p1.normalImpulse = x1;
    p2.normalImpulse = x2;
}

// The non-penetration impulse of a one-point manifold.
inline void solveNormalPoint(PhysVelocityConstraint& c, PhysSolverVelocity& a, PhysSolverVelocity& b) {
    PhysVelocityPoint& p = c.points[0];
    const double vn = ((b.vx - a.vx) * c.nx + (b.vy - a.vy) * c.ny) + (b.w * p.rnB - a.w * p.rnA);
    const double sum = p.normalImpulse - p.normalMass * (vn - p.velocityBias);
    const double newImpulse = sum > 0 ? sum : 0;
    const double lambda = newImpulse - p.normalImpulse;
    p.normalImpulse = newImpulse;
    a.vx -= lambda * c.moveAX;
    a.vy -= lambda * c.moveAY;
    a.w -= lambda * p.turnNA;
    b.vx += lambda * c.moveBX;
    b.vy += lambda * c.moveBY;
    b.w += lambda * p.turnNB;
}
}  // namespace

void PhysContactSolver::solveVelocityConstraints(bool storeImpulses) {
    PhysSolverVelocity* velocities = m_velocities.data();
    PhysVelocityConstraint* constraints = m_velocityConstraints.data();
    for (int i = 0; i < m_constraintCount; ++i) {
        PhysVelocityConstraint& c = constraints[i];
        // The two bodies' velocities in locals for the constraint, written back at its end.
        PhysSolverVelocity a = velocities[c.indexA];
        PhysSolverVelocity b = velocities[c.indexB];
        // Friction first, so that non-penetration has the last word. Two
        // points is the common case, spelled out so it has no loop.
        if (c.pointCount == 2) {
            solveFriction(c, c.points[0], a, b);
            solveFriction(c, c.points[1], a, b);
            solveNormalBlock(c, a, b);
        } else if (c.pointCount == 1) {
            solveFriction(c, c.points[0], a, b);
            solveNormalPoint(c, a, b);
        }
        velocities[c.indexA] = a;
        velocities[c.indexB] = b;
        if (storeImpulses) storeImpulsesOf(c);
    }
}

void PhysContactSolver::finalizeVelocityConstraints() {
    for (int i = 0; i < m_constraintCount; ++i) storeImpulsesOf(m_velocityConstraints[i]);
}

void PhysContactSolver::loadPositions(PhysBody* const* bodies, int bodyCount) {
    if (static_cast<int>(m_positions.size()) < bodyCount) m_positions.resize(bodyCount);
    for (int i = 0; i < bodyCount; ++i) {
        const PhysBody* b = bodies[i];
        PhysSolverPosition& p = m_positions[i];
        p.cx = b->m_sweep.c.x;
        p.cy = b->m_sweep.c.y;
        p.a = b->m_sweep.a;
        p.cos = b->m_xf.R.col1.x;
        p.sin = b->m_xf.R.col1.y;
        p.localCenterX = b->m_sweep.localCenter.x;
        p.localCenterY = b->m_sweep.localCenter.y;
        p.dynamic = b->m_type == PhysBody::phys_dynamicBody;
        p.turned = false;
    }
}

void PhysContactSolver::storePositions(PhysBody* const* bodies, int bodyCount) const {
    for (int i = 0; i < bodyCount; ++i) {
        const PhysSolverPosition& p = m_positions[i];
        if (!p.dynamic) continue;
        PhysBody* b = bodies[i];
        b->m_sweep.c.set(p.cx, p.cy);
        b->m_sweep.a = p.a;
        if (p.turned) {
            // The stored transform is exact for the final angle.
            b->synchronizeTransform();
            continue;
        }
        b->m_xf.R.col1.set(p.cos, p.sin);
        b->m_xf.R.col2.set(-p.sin, p.cos);
        b->m_xf.position = p.origin();
    }
}

bool PhysContactSolver::solvePositionConstraints(double baumgarte) {
    double minSeparation = 0;
    PhysSolverPosition* positions = m_positions.data();
    for (int i = 0; i < m_constraintCount; ++i) {
        const PhysContactConstraint& c = m_constraints[i];
        PhysSolverPosition& a = positions[c.indexA];
        PhysSolverPosition& b = positions[c.indexB];
        PhysPositionSolverManifold psm;
        psm.initialize(c, a, b);
        const PhysVec2 n = psm.m_normal;
        // How far each centre moves per unit impulse.
        const double moveAX = c.shareA * n.x, moveAY = c.shareA * n.y;
        const double moveBX = c.shareB * n.x, moveBY = c.shareB * n.y;
        bool moved = false;
        double turnA = 0, turnB = 0;
        for (int j = 0; j < c.pointCount; ++j) {
            const PhysContactConstraintPoint& ccp = c.points[j];
            const PhysVec2& p = psm.m_points[j];
            const double separation = psm.m_separations[j];
            const double rAx = p.x - a.cx, rAy = p.y - a.cy;
            const double rBx = p.x - b.cx, rBy = p.y - b.cy;
            minSeparation = PhysMath::min(minSeparation, separation);
            const double C = PhysMath::clamp(baumgarte * (separation + PhysSettings::phys_linearSlop),
                                             -PhysSettings::phys_maxLinearCorrection, 0.0);
            const double impulse = -ccp.equalizedMass * C;
            moved = moved || C != 0;
            // The turns per unit impulse do not wait for the impulse.
            const double dA = impulse * (c.shareIA * (rAx * n.y - rAy * n.x));
            const double dB = impulse * (c.shareIB * (rBx * n.y - rBy * n.x));
            a.cx -= impulse * moveAX;
            a.cy -= impulse * moveAY;
            a.a -= dA;
            turnA -= dA;
            b.cx += impulse * moveBX;
            b.cy += impulse * moveBY;
            b.a += dB;
            turnB += dB;
        }
        // Within a constraint only the places are read, so the rotations
        // follow once; without a correction, or with mass 0, nothing turned.
        if (!moved) continue;
        if (a.dynamic) a.turn(turnA);
        if (b.dynamic) b.turn(turnB);
    }
    return minSeparation > -1.5 * PhysSettings::phys_linearSlop;
}

}  // namespace physics::dynamics::contacts
