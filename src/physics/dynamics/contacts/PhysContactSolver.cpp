#include "physics/dynamics/contacts/PhysContactSolver.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "physics/collision/PhysWorldManifold.h"
#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/contacts/PhysContact.h"

namespace physics::dynamics::contacts {

using common::PhysSettings;
using common::math::PhysLanes;
using common::math::PhysMat22;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

namespace {
// Asks for the contacts ahead of i, their fixtures, and then their bodies,
// shapes and manifolds: the island visits contacts in no order of memory.
// Always inline: GCC takes a call that only prefetches for one without
// effect and drops it.
[[gnu::always_inline]] inline void prefetchAhead(PhysContact* const* contacts, int i, int count) {
    constexpr int kContacts = 12, kFixtures = 8, kOwned = 4;
    if (i + kContacts < count) __builtin_prefetch(&contacts[i + kContacts]->m_fixtureA);
    if (i + kFixtures < count) {
        __builtin_prefetch(contacts[i + kFixtures]->m_fixtureA);
        __builtin_prefetch(contacts[i + kFixtures]->m_fixtureB);
        __builtin_prefetch(&contacts[i + kFixtures]->m_manifold->m_type);
    }
    if (i + kOwned < count) {
        const PhysContact* c = contacts[i + kOwned];
        __builtin_prefetch(c->m_fixtureA->m_body);
        __builtin_prefetch(c->m_fixtureB->m_body);
        __builtin_prefetch(c->m_fixtureA->m_shape.get());
        __builtin_prefetch(c->m_fixtureB->m_shape.get());
    }
}

// A manifold's points in world space, midway between the two surfaces, side
// by side (a one-point manifold repeats its point), and its normal from A
// to B: PhysWorldManifold's numbers, both points at once.
struct WorldPoints {
    PhysVec2 normal;
    PhysLanes x, y;
};

[[gnu::always_inline]] inline WorldPoints worldPointsOf(const collision::PhysManifold& m, const PhysTransform& xfA,
                                                       double radiusA, const PhysTransform& xfB, double radiusB) {
    using collision::PhysManifold;
    WorldPoints w;
    if (m.m_type != PhysManifold::e_faceA && m.m_type != PhysManifold::e_faceB) {
        collision::PhysWorldManifold single;
        single.initialize(m, xfA, radiusA, xfB, radiusB);
        w.normal = single.m_normal;
        w.x = PhysLanes(single.m_points[0].x);
        w.y = PhysLanes(single.m_points[0].y);
        return w;
    }
    const bool faceA = m.m_type == PhysManifold::e_faceA;
    const PhysTransform& xfFace = faceA ? xfA : xfB;
    const PhysTransform& xfOther = faceA ? xfB : xfA;
    const double radiusFace = faceA ? radiusA : radiusB;
    const double radiusOther = faceA ? radiusB : radiusA;
    const PhysVec2 normal = PhysMath::mulMV(xfFace.R, m.m_localPlaneNormal);
    const PhysVec2 planePoint = PhysMath::mulX(xfFace, m.m_localPoint);
    w.normal = faceA ? normal : normal.getNegative();
    const PhysVec2& first = m.m_points[0].m_localPoint;
    const PhysVec2& second = m.m_points[m.m_pointCount - 1].m_localPoint;
    const PhysLanes localX = PhysLanes::of(first.x, second.x), localY = PhysLanes::of(first.y, second.y);
    const PhysMat22& R = xfOther.R;
    const PhysVec2& origin = xfOther.position;
    const PhysLanes clipX = PhysLanes(R.col1.x) * localX + PhysLanes(R.col2.x) * localY + PhysLanes(origin.x);
    const PhysLanes clipY = PhysLanes(R.col1.y) * localX + PhysLanes(R.col2.y) * localY + PhysLanes(origin.y);
    const PhysLanes nx(normal.x), ny(normal.y);
    const PhysLanes depth = (clipX - PhysLanes(planePoint.x)) * nx + (clipY - PhysLanes(planePoint.y)) * ny;
    const PhysLanes s = (PhysLanes(radiusFace) - depth - PhysLanes(radiusOther)) * PhysLanes(0.5);
    w.x = clipX + s * nx;
    w.y = clipY + s * ny;
    return w;
}

// Asks for the manifolds of the slots ahead of slot (-1 for an empty one),
// every line of them: setting up goes slot by slot, in no order of memory.
template <class SetUpContact>
[[gnu::always_inline]] inline void prefetchManifold(const SetUpContact* setUp, const int* slotContact, int slot,
                                                    int slotCount) {
    constexpr int kAhead = 16;
    if (slot + kAhead < slotCount && slotContact[slot + kAhead] >= 0) {
        const char* manifold = reinterpret_cast<const char*>(setUp[slotContact[slot + kAhead]].manifold);
        __builtin_prefetch(manifold);
        __builtin_prefetch(manifold + 64);
        __builtin_prefetch(manifold + 128);
        __builtin_prefetch(manifold + sizeof(collision::PhysManifold) - 1);
    }
}
}  // namespace

void PhysContactSolver::initialize(const PhysTimeStep& step, PhysContact* const* contacts, int contactCount,
                                   PhysBody* const* bodies, int bodyCount, bool applyWarmStart) {
    if (static_cast<int>(m_setUpBodies.size()) < bodyCount) m_setUpBodies.resize(bodyCount);
    for (int i = 0; i < bodyCount; ++i) {
        const PhysBody* b = bodies[i];
        SetUpBody& s = m_setUpBodies[i];
        s.xf = b->m_xf;
        s.center = b->m_sweep.c;
        s.localCenter = b->m_sweep.localCenter;
        s.v = b->m_linearVelocity;
        s.w = b->m_angularVelocity;
        s.mass = b->m_mass;
        s.invMass = b->m_invMass;
        s.invI = b->m_invI;
    }
    schedule(contacts, contactCount, bodyCount);
    // Slot by slot, so that the pairs are written in the order of memory.
    for (int slot = 0; slot < m_slotCount; ++slot) {
        const int i = m_slotContact[slot];
        if (i < 0) continue;
        prefetchManifold(m_setUpContacts.data(), m_slotContact.data(), slot, m_slotCount);
        const SetUpContact& setUp = m_setUpContacts[i];
        const double radiusA = setUp.radiusA;
        const double radiusB = setUp.radiusB;
        const int indexA = setUp.indexA, indexB = setUp.indexB;
        const SetUpBody& bodyA = m_setUpBodies[indexA];
        const SetUpBody& bodyB = m_setUpBodies[indexB];
        collision::PhysManifold* manifold = setUp.manifold;
        const double restitution = setUp.restitution;
        const PhysVec2& vA = bodyA.v;
        const PhysVec2& vB = bodyB.v;
        const double wA = bodyA.w;
        const double wB = bodyB.w;

        PhysSettings::physAssert(manifold->m_pointCount > 0);
        const WorldPoints world = worldPointsOf(*manifold, bodyA.xf, radiusA, bodyB.xf, radiusB);
        const PhysVec2 n = world.normal;
        const PhysVec2 t(n.y, -n.x);

        const double invMassA = bodyA.invMass, invMassB = bodyB.invMass;
        const double invIA = bodyA.invI, invIB = bodyB.invI;
        const double massA = bodyA.mass, massB = bodyB.mass;
        int pointCount = manifold->m_pointCount;

        const int lane = slot % 2;
        PhysPositionPair& pc = m_positionPairs[slot / 2];
        // The position passes place points from the centres of mass, which
        // they move. A face of B swaps the bodies there: the face's owner is
        // always their A, the normal runs from it to the other body, and the
        // corrections come out the same.
        const bool faceB = manifold->m_type == collision::PhysManifold::e_faceB;
        const SetUpBody& face = faceB ? bodyB : bodyA;
        const SetUpBody& other = faceB ? bodyA : bodyB;
        pc.indexA[lane] = faceB ? indexB : indexA;
        pc.indexB[lane] = faceB ? indexA : indexB;
        pc.localNormalX.set(lane, manifold->m_localPlaneNormal.x);
        pc.localNormalY.set(lane, manifold->m_localPlaneNormal.y);
        pc.localPointX.set(lane, manifold->m_localPoint.x - face.localCenter.x);
        pc.localPointY.set(lane, manifold->m_localPoint.y - face.localCenter.y);
        pc.radius.set(lane, radiusA + radiusB);
        pc.shareA.set(lane, face.mass * face.invMass);
        pc.shareIA.set(lane, face.mass * face.invI);
        pc.shareB.set(lane, other.mass * other.invMass);
        pc.shareIB.set(lane, other.mass * other.invI);

        PhysVelocityPair& vc = m_velocityPairs[slot / 2];
        vc.manifold[lane] = manifold;
        vc.indexA[lane] = indexA;
        vc.indexB[lane] = indexB;
        vc.nx.set(lane, n.x);
        vc.ny.set(lane, n.y);
        vc.moveAX.set(lane, invMassA * n.x);
        vc.moveAY.set(lane, invMassA * n.y);
        vc.moveBX.set(lane, invMassB * n.x);
        vc.moveBY.set(lane, invMassB * n.y);
        vc.friction.set(lane, setUp.friction);

        // The rows of both points side by side, lane k for point k; the
        // arithmetic of each lane is the scalar one.
        const PhysLanes nx(n.x), ny(n.y), tx(t.x), ty(t.y);
        const PhysLanes rAx = world.x - PhysLanes(bodyA.center.x), rAy = world.y - PhysLanes(bodyA.center.y);
        const PhysLanes rBx = world.x - PhysLanes(bodyB.center.x), rBy = world.y - PhysLanes(bodyB.center.y);
        const PhysLanes rnAs = rAx * ny - rAy * nx, rnBs = rBx * ny - rBy * nx;
        const PhysLanes rtAs = rAx * ty - rAy * tx, rtBs = rBx * ty - rBy * tx;
        const PhysLanes IA(invIA), IB(invIB), one(1.0);
        const PhysLanes normalMass = one / (PhysLanes(invMassA + invMassB) + IA * rnAs * rnAs + IB * rnBs * rnBs);
        const PhysLanes equalizedMass =
            one / (PhysLanes(massA * invMassA + massB * invMassB) + PhysLanes(massA * invIA) * rnAs * rnAs +
                   PhysLanes(massB * invIB) * rnBs * rnBs);
        const PhysLanes tangentMass = one / (PhysLanes(invMassA + invMassB) + IA * rtAs * rtAs + IB * rtBs * rtBs);
        const PhysLanes WA(wA), WB(wB);
        const PhysLanes vRel = nx * (PhysLanes(vB.x) - WB * rBy - PhysLanes(vA.x) + WA * rAy) +
                               ny * (PhysLanes(vB.y) + WB * rBx - PhysLanes(vA.y) - WA * rAx);
        const PhysLanes velocityBias = select(PhysLanes(-PhysSettings::phys_velocityThreshold) > vRel,
                                              PhysLanes(-restitution) * vRel, PhysLanes());
        const double rnA[2] = {rnAs.get(0), rnAs.get(1)}, rnB[2] = {rnBs.get(0), rnBs.get(1)};
        const double rtA[2] = {rtAs.get(0), rtAs.get(1)}, rtB[2] = {rtBs.get(0), rtBs.get(1)};
        const auto setPoint = [&](int k) {
            const collision::PhysManifoldPoint& mp = manifold->m_points[k];
            PhysVelocityPairPoint& vp = vc.points[k];
            pc.pointX[k].set(lane, mp.m_localPoint.x - other.localCenter.x);
            pc.pointY[k].set(lane, mp.m_localPoint.y - other.localCenter.y);
            pc.equalizedMass[k].set(lane, equalizedMass.get(k));
            vp.rnA.set(lane, rnA[k]);
            vp.rnB.set(lane, rnB[k]);
            vp.normalMass.set(lane, normalMass.get(k));
            const double tangent = tangentMass.get(k);
            vp.frictionX.set(lane, tangent * t.x);
            vp.frictionY.set(lane, tangent * t.y);
            vp.frictionA.set(lane, tangent * rtA[k]);
            vp.frictionB.set(lane, tangent * rtB[k]);
            vp.turnTA.set(lane, invIA * rtA[k]);
            vp.turnTB.set(lane, invIB * rtB[k]);
            vp.turnNA.set(lane, invIA * rnA[k]);
            vp.turnNB.set(lane, invIB * rnB[k]);
            vp.velocityBias.set(lane, velocityBias.get(k));
        };
        setPoint(0);
        if (pointCount == 2) setPoint(1);

        if (pointCount == 2) {
            const double k11 = invMassA + invMassB + invIA * rnA[0] * rnA[0] + invIB * rnB[0] * rnB[0];
            const double k22 = invMassA + invMassB + invIA * rnA[1] * rnA[1] + invIB * rnB[1] * rnB[1];
            const double k12 = invMassA + invMassB + invIA * rnA[0] * rnA[1] + invIB * rnB[0] * rnB[1];
            // Solve both points together only while the block is well conditioned.
            if (k11 * k11 < 100.0 * (k11 * k22 - k12 * k12)) {
                vc.k11.set(lane, k11);
                vc.k12.set(lane, k12);
                vc.k22.set(lane, k22);
                double det = k11 * k22 - k12 * k12;
                if (det != 0) det = 1.0 / det;
                const double inv11 = det * k22, inv12 = -det * k12, inv22 = det * k11;
                vc.inv11.set(lane, inv11);
                vc.inv12.set(lane, inv12);
                vc.inv22.set(lane, inv22);
            } else {
                pointCount = 1;
                vc.clearBlockLane(lane);
            }
        }
        // Both lanes are of one kind: the schedule groups them so.
        vc.kind = manifold->m_pointCount == 2 ? PhysVelocityPair::e_twoPoints : PhysVelocityPair::e_onePoint;
        vc.single[lane] = pointCount < manifold->m_pointCount;
        pc.circles = manifold->m_type == collision::PhysManifold::e_circles;
        vc.pointCount[lane] = pointCount;
        pc.pointCount[lane] = pointCount;

        // The impulses carried over from the last step, and the warm start with them.
        for (int j = 0; j < pointCount; ++j) {
            double normalImpulse = manifold->m_points[j].m_normalImpulse;
            double tangentImpulse = manifold->m_points[j].m_tangentImpulse;
            if (applyWarmStart && !step.warmStarting) {
                normalImpulse = 0;
                tangentImpulse = 0;
            } else if (applyWarmStart) {
                PhysSolverVelocity& a = m_velocities[indexA];
                PhysSolverVelocity& b = m_velocities[indexB];
                normalImpulse *= step.dtRatio;
                tangentImpulse *= step.dtRatio;
                const double px = normalImpulse * n.x + tangentImpulse * t.x;
                const double py = normalImpulse * n.y + tangentImpulse * t.y;
                a.w -= invIA * (normalImpulse * rnA[j] + tangentImpulse * rtA[j]);
                a.vx -= invMassA * px;
                a.vy -= invMassA * py;
                b.w += invIB * (normalImpulse * rnB[j] + tangentImpulse * rtB[j]);
                b.vx += invMassB * px;
                b.vy += invMassB * py;
            }
            vc.points[j].normalImpulse.set(lane, normalImpulse);
            vc.points[j].tangentImpulse.set(lane, tangentImpulse);
        }
    }
}

void PhysContactSolver::schedule(PhysContact* const* contacts, int count, int bodyCount) {
    if (static_cast<int>(m_bodyColors.size()) < bodyCount) m_bodyColors.resize(bodyCount);
    if (static_cast<int>(m_slot.size()) < count) {
        m_slot.resize(count);
        m_setUpContacts.resize(count);
    }
    std::fill(m_bodyColors.begin(), m_bodyColors.begin() + bodyCount, 0);
    m_groupCount.fill(0);
    for (int i = 0; i < count; ++i) {
        prefetchAhead(contacts, i, count);
        const PhysFixture* fixtureA = contacts[i]->m_fixtureA;
        const PhysFixture* fixtureB = contacts[i]->m_fixtureB;
        const PhysBody* bodyA = fixtureA->m_body;
        const PhysBody* bodyB = fixtureB->m_body;
        collision::PhysManifold* manifold = contacts[i]->getManifold();
        SetUpContact& setUp = m_setUpContacts[i];
        setUp.manifold = manifold;
        setUp.friction = PhysSettings::physMixFriction(fixtureA->m_friction, fixtureB->m_friction);
        setUp.restitution = PhysSettings::physMixRestitution(fixtureA->m_restitution, fixtureB->m_restitution);
        setUp.radiusA = fixtureA->m_shape->m_radius;
        setUp.radiusB = fixtureB->m_shape->m_radius;
        setUp.indexA = bodyA->m_islandIndex;
        setUp.indexB = bodyB->m_islandIndex;
        // A body that does not move keeps its velocity and place through
        // the solve: any number of contacts of one colour may share it.
        std::uint64_t* colorsA =
            bodyA->m_type == PhysBody::phys_dynamicBody ? &m_bodyColors[bodyA->m_islandIndex] : nullptr;
        std::uint64_t* colorsB =
            bodyB->m_type == PhysBody::phys_dynamicBody ? &m_bodyColors[bodyB->m_islandIndex] : nullptr;
        const std::uint64_t taken = (colorsA ? *colorsA : 0) | (colorsB ? *colorsB : 0);
        const std::uint64_t free = ~taken & ((std::uint64_t(1) << kShareColor) - 1);
        const int color = free ? std::countr_zero(free) : kShareColor;
        if (free) {
            if (colorsA) *colorsA |= std::uint64_t(1) << color;
            if (colorsB) *colorsB |= std::uint64_t(1) << color;
        }
        const Kind kind = manifold->m_type == collision::PhysManifold::e_circles ? e_circles
                          : manifold->m_pointCount == 1                          ? e_onePointFace
                                                                                 : e_twoPoints;
        const int group = e_kindCount * color + kind;
        // The slot holds the group until the places are known.
        m_slot[i] = group;
        ++m_groupCount[group];
    }
    // Each group starts on a pair and takes an even number of slots; in the
    // shared colour each contact has a pair of its own.
    int next = 0;
    for (int g = 0; g < kGroups; ++g) {
        m_groupNext[g] = next;
        next += g / e_kindCount == kShareColor ? 2 * m_groupCount[g] : (m_groupCount[g] + 1) & ~1;
    }
    m_slotCount = next;
    if (static_cast<int>(m_velocityPairs.size()) < next / 2) {
        m_velocityPairs.resize(next / 2);
        m_positionPairs.resize(next / 2);
        m_slotContact.resize(next);
    }
    std::fill(m_slotContact.begin(), m_slotContact.begin() + next, -1);
    for (int i = 0; i < count; ++i) {
        const int group = m_slot[i];
        const bool shared = group / e_kindCount == kShareColor;
        const int slot = m_slot[i] = m_groupNext[group];
        m_slotContact[slot] = i;
        m_groupNext[group] += shared ? 2 : 1;
        if (shared) clearSlot(slot + 1, bodyCount);
    }
    // An odd group's last pair has an empty second lane.
    for (int g = 0; g < e_kindCount * kShareColor; ++g) {
        if (m_groupCount[g] % 2) clearSlot(m_groupNext[g], bodyCount);
    }
}

void PhysContactSolver::clearSlot(int slot, int spareIndex) {
    m_velocityPairs[slot / 2].clearLane(slot % 2, spareIndex);
    m_positionPairs[slot / 2].clearLane(slot % 2, spareIndex);
}

void PhysContactSolver::storeImpulsesOf(const PhysVelocityPair& pair) {
    for (int lane = 0; lane < 2; ++lane) {
        for (int j = 0; j < pair.pointCount[lane]; ++j) {
            pair.manifold[lane]->m_points[j].m_normalImpulse = pair.points[j].normalImpulse.get(lane);
            pair.manifold[lane]->m_points[j].m_tangentImpulse = pair.points[j].tangentImpulse.get(lane);
        }
    }
}

void PhysContactSolver::loadVelocities(PhysBody* const* bodies, int bodyCount) {
    if (static_cast<int>(m_velocities.size()) < bodyCount + 1) m_velocities.resize(bodyCount + 1);
    for (int i = 0; i < bodyCount; ++i) {
        const PhysBody* b = bodies[i];
        m_velocities[i] = {b->m_linearVelocity.x, b->m_linearVelocity.y, b->m_angularVelocity};
    }
    // The spare entry of the empty lanes.
    m_velocities[bodyCount] = {};
}

void PhysContactSolver::storeVelocities(PhysBody* const* bodies, int bodyCount) const {
    for (int i = 0; i < bodyCount; ++i) {
        PhysBody* b = bodies[i];
        b->m_linearVelocity.set(m_velocities[i].vx, m_velocities[i].vy);
        b->m_angularVelocity = m_velocities[i].w;
    }
}

namespace {
using common::math::PhysLaneMask;

// The velocities of a pair's A or B bodies, lane by lane.
struct LaneVelocity {
    PhysLanes vx, vy, w;
};

[[gnu::always_inline]] inline LaneVelocity gather(const PhysSolverVelocity* table, const int index[2]) {
    LaneVelocity v;
    PhysLanes::gather2(&table[index[0]].vx, &table[index[1]].vx, v.vx, v.vy);
    v.w = PhysLanes::gather(&table[index[0]].w, &table[index[1]].w);
    return v;
}

[[gnu::always_inline]] inline void scatter(PhysSolverVelocity* table, const int index[2], const LaneVelocity& v) {
    PhysLanes::scatter2(&table[index[0]].vx, &table[index[1]].vx, v.vx, v.vy);
    PhysLanes::scatter(&table[index[0]].w, &table[index[1]].w, v.w);
}

// One friction point: the tangent impulse that stops sliding, capped by the
// friction cone of the current normal impulse, applied to the bodies A and B.
// Along the tangent t = (ny, -nx) a body moves by (ny, -nx) per unit impulse.
[[gnu::always_inline]] inline void solveFriction(const PhysVelocityPair& c, PhysVelocityPairPoint& p, LaneVelocity& a,
                                                 LaneVelocity& b) {
    // The change of impulse that stops sliding, as tangentMass × the tangent speed.
    const PhysLanes stop = ((b.vx - a.vx) * p.frictionX + (b.vy - a.vy) * p.frictionY) +
                           (b.w * p.frictionB - a.w * p.frictionA);
    const PhysLanes maxFriction = c.friction * p.normalImpulse;
    const PhysLanes newImpulse = clamp(p.tangentImpulse - stop, -maxFriction, maxFriction);
    const PhysLanes lambda = newImpulse - p.tangentImpulse;
    p.tangentImpulse = newImpulse;
    a.vx = a.vx - lambda * c.moveAY;
    a.vy = a.vy + lambda * c.moveAX;
    a.w = a.w - lambda * p.turnTA;
    b.vx = b.vx + lambda * c.moveBY;
    b.vy = b.vy - lambda * c.moveBX;
    b.w = b.w + lambda * p.turnTB;
}

// Pushes A and B apart along the normal by the impulses d1 at point 1 and d2 at point 2.
[[gnu::always_inline]] inline void applyNormal(const PhysVelocityPair& c, PhysLanes d1, PhysLanes d2, LaneVelocity& a,
                                               LaneVelocity& b) {
    const PhysLanes d = d1 + d2;
    a.vx = a.vx - d * c.moveAX;
    a.vy = a.vy - d * c.moveAY;
    a.w = a.w - (d1 * c.points[0].turnNA + d2 * c.points[1].turnNA);
    b.vx = b.vx + d * c.moveBX;
    b.vy = b.vy + d * c.moveBY;
    b.w = b.w + (d1 * c.points[0].turnNB + d2 * c.points[1].turnNB);
}

// The non-penetration impulses (x1, x2) of two-point manifolds, solved as
// blocks: per lane the first of the four complementarity cases that holds;
// where none does, the impulses stay. With the impulses a so far and the
// normal speeds vn, the speeds left after them are b = vn - (bias + K·a);
// the first case, both points pushing, is x = -K⁻¹·b.
[[gnu::always_inline]] inline void blockImpulses(const PhysVelocityPair& c, const LaneVelocity& a,
                                                 const LaneVelocity& b, PhysLanes& x1, PhysLanes& x2) {
    const PhysVelocityPairPoint& p1 = c.points[0];
    const PhysVelocityPairPoint& p2 = c.points[1];
    const PhysLanes a1 = p1.normalImpulse;
    const PhysLanes a2 = p2.normalImpulse;
    const PhysLanes dvn = (b.vx - a.vx) * c.nx + (b.vy - a.vy) * c.ny;
    const PhysLanes b1 = (dvn + (b.w * p1.rnB - a.w * p1.rnA)) - (p1.velocityBias + (c.k11 * a1 + c.k12 * a2));
    const PhysLanes b2 = (dvn + (b.w * p2.rnB - a.w * p2.rnA)) - (p2.velocityBias + (c.k12 * a1 + c.k22 * a2));
    const PhysLanes zero;
    x1 = -(c.inv11 * b1 + c.inv12 * b2);
    x2 = -(c.inv12 * b1 + c.inv22 * b2);
    PhysLaneMask solved = (x1 >= zero) & (x2 >= zero);
    if (solved.all()) return;
    // Takes (y1, y2) in the lanes that are not solved yet and where `holds`.
    const auto take = [&](PhysLaneMask holds, PhysLanes y1, PhysLanes y2) {
        const PhysLaneMask now = andNot(holds, solved);
        x1 = select(now, y1, x1);
        x2 = select(now, y2, x2);
        solved = solved | holds;
    };
    const PhysLanes only1 = -p1.normalMass * b1;
    take((only1 >= zero) & (c.k12 * only1 + b2 >= zero), only1, zero);
    const PhysLanes only2 = -p2.normalMass * b2;
    take((only2 >= zero) & (c.k12 * only2 + b1 >= zero), zero, only2);
    take((b1 >= zero) & (b2 >= zero), zero, zero);
    x1 = select(solved, x1, a1);
    x2 = select(solved, x2, a2);
}

// The non-penetration impulse of a manifold's first point alone.
[[gnu::always_inline]] inline PhysLanes pointImpulse(const PhysVelocityPair& c, const LaneVelocity& a,
                                                     const LaneVelocity& b) {
    const PhysVelocityPairPoint& p = c.points[0];
    const PhysLanes vn = ((b.vx - a.vx) * c.nx + (b.vy - a.vy) * c.ny) + (b.w * p.rnB - a.w * p.rnA);
    const PhysLanes sum = p.normalImpulse - p.normalMass * (vn - p.velocityBias);
    return greaterOf(sum, PhysLanes());
}

// Two-point manifolds; the lanes marked single solve their first point alone.
[[gnu::always_inline]] inline void solveNormalBlock(PhysVelocityPair& c, LaneVelocity& a, LaneVelocity& b) {
    PhysLanes x1, x2;
    blockImpulses(c, a, b, x1, x2);
    const PhysLanes a1 = c.points[0].normalImpulse;
    const PhysLanes a2 = c.points[1].normalImpulse;
    if (c.single[0] || c.single[1]) {
        const PhysLaneMask single = PhysLaneMask::of(c.single[0], c.single[1]);
        x1 = select(single, pointImpulse(c, a, b), x1);
        x2 = select(single, a2, x2);
    }
    applyNormal(c, x1 - a1, x2 - a2, a, b);
    c.points[0].normalImpulse = x1;
    c.points[1].normalImpulse = x2;
}

// One-point manifolds.
[[gnu::always_inline]] inline void solveNormalPoint(PhysVelocityPair& c, LaneVelocity& a, LaneVelocity& b) {
    PhysVelocityPairPoint& p = c.points[0];
    const PhysLanes newImpulse = pointImpulse(c, a, b);
    const PhysLanes lambda = newImpulse - p.normalImpulse;
    p.normalImpulse = newImpulse;
    a.vx = a.vx - lambda * c.moveAX;
    a.vy = a.vy - lambda * c.moveAY;
    a.w = a.w - lambda * p.turnNA;
    b.vx = b.vx + lambda * c.moveBX;
    b.vy = b.vy + lambda * c.moveBY;
    b.w = b.w + lambda * p.turnNB;
}
}  // namespace

void PhysContactSolver::solveVelocityConstraints(bool storeImpulses) {
    PhysSolverVelocity* velocities = m_velocities.data();
    const int pairCount = m_slotCount / 2;
    for (int i = 0; i < pairCount; ++i) {
        PhysVelocityPair& c = m_velocityPairs[i];
        // The bodies' velocities in locals for the pair, written back at its end.
        LaneVelocity a = gather(velocities, c.indexA);
        LaneVelocity b = gather(velocities, c.indexB);
        // Friction first, so that non-penetration has the last word.
        if (c.kind == PhysVelocityPair::e_onePoint) {
            solveFriction(c, c.points[0], a, b);
            solveNormalPoint(c, a, b);
        } else {
            solveFriction(c, c.points[0], a, b);
            solveFriction(c, c.points[1], a, b);
            solveNormalBlock(c, a, b);
        }
        scatter(velocities, c.indexA, a);
        scatter(velocities, c.indexB, b);
        if (storeImpulses) storeImpulsesOf(c);
    }
}

void PhysContactSolver::finalizeVelocityConstraints() {
    for (int i = 0; i < m_slotCount / 2; ++i) storeImpulsesOf(m_velocityPairs[i]);
}

void PhysContactSolver::loadPositions(PhysBody* const* bodies, int bodyCount) {
    if (static_cast<int>(m_positions.size()) < bodyCount + 1) m_positions.resize(bodyCount + 1);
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
    // The spare entry of the empty lanes.
    m_positions[bodyCount] = {};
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

namespace {
// A pair's A or B bodies' places, lane by lane.
struct LanePosition {
    PhysLanes cx, cy, cos, sin, a;
};

[[gnu::always_inline]] inline LanePosition gather(const PhysSolverPosition* table, const int index[2]) {
    const PhysSolverPosition& first = table[index[0]];
    const PhysSolverPosition& second = table[index[1]];
    LanePosition p;
    PhysLanes::gather2(&first.cx, &second.cx, p.cx, p.cy);
    PhysLanes::gather2(&first.cos, &second.cos, p.cos, p.sin);
    p.a = PhysLanes::gather(&first.a, &second.a);
    return p;
}

[[gnu::always_inline]] inline void scatter(PhysSolverPosition* table, const int index[2], const LanePosition& p) {
    PhysSolverPosition& first = table[index[0]];
    PhysSolverPosition& second = table[index[1]];
    PhysLanes::scatter2(&first.cx, &second.cx, p.cx, p.cy);
    PhysLanes::scatter2(&first.cos, &second.cos, p.cos, p.sin);
    PhysLanes::scatter(&first.a, &second.a, p.a);
}

// Which lanes' bodies move.
inline PhysLaneMask dynamicOf(const PhysSolverPosition* table, const int index[2]) {
    return PhysLaneMask::of(table[index[0]].dynamic, table[index[1]].dynamic);
}

// R·v, and c + R·v for a point given from the centre of mass in the body's frame.
struct LanePoint {
    PhysLanes x, y;
};
[[gnu::always_inline]] inline LanePoint rotate(const LanePosition& p, PhysLanes vx, PhysLanes vy) {
    return {p.cos * vx + -p.sin * vy, p.sin * vx + p.cos * vy};
}
[[gnu::always_inline]] inline LanePoint fromCenter(const LanePosition& p, PhysLanes vx, PhysLanes vy) {
    return {p.cos * vx + -p.sin * vy + p.cx, p.sin * vx + p.cos * vy + p.cy};
}

// A pair's world normal (from A to B), points and separations at the bodies' current places.
struct LaneManifold {
    LanePoint normal;
    LanePoint points[common::PhysSettings::phys_maxManifoldPoints];
    PhysLanes separations[common::PhysSettings::phys_maxManifoldPoints];
};

[[gnu::always_inline]] inline LaneManifold faceManifold(const PhysPositionPair& c, const LanePosition& face,
                                                       const LanePosition& other) {
    LaneManifold m;
    m.normal = rotate(face, c.localNormalX, c.localNormalY);
    const LanePoint planePoint = fromCenter(face, c.localPointX, c.localPointY);
    for (int i = 0; i < common::PhysSettings::phys_maxManifoldPoints; ++i) {
        const LanePoint clipPoint = fromCenter(other, c.pointX[i], c.pointY[i]);
        m.separations[i] =
            (clipPoint.x - planePoint.x) * m.normal.x + (clipPoint.y - planePoint.y) * m.normal.y - c.radius;
        m.points[i] = clipPoint;
    }
    return m;
}

[[gnu::always_inline]] inline LaneManifold circlesManifold(const PhysPositionPair& c, const LanePosition& a,
                                                          const LanePosition& b) {
    const LanePoint pointA = fromCenter(a, c.localPointX, c.localPointY);
    const LanePoint pointB = fromCenter(b, c.pointX[0], c.pointY[0]);
    const PhysLanes dx = pointB.x - pointA.x;
    const PhysLanes dy = pointB.y - pointA.y;
    const PhysLanes d2 = dx * dx + dy * dy;
    // Coincident centres push along x.
    const PhysLaneMask apart = d2 > PhysLanes();
    const PhysLanes d = sqrt(d2);
    LaneManifold m;
    m.normal = {select(apart, dx / d, PhysLanes(1.0)), select(apart, dy / d, PhysLanes())};
    m.points[0] = {PhysLanes(0.5) * (pointA.x + pointB.x), PhysLanes(0.5) * (pointA.y + pointB.y)};
    m.separations[0] = dx * m.normal.x + dy * m.normal.y - c.radius;
    return m;
}

// Turns the lanes of p where `turns` holds by their small angles da (p.a
// already includes them) along the series of PhysSolverPosition::turn;
// returns the lanes whose angles are too large for it.
[[gnu::always_inline]] inline PhysLaneMask turnBySeries(LanePosition& p, PhysLanes da, PhysLaneMask turns) {
    const PhysLaneMask small = abs(da) <= PhysLanes(1.0 / 64);
    const PhysLanes d2 = da * da;
    const PhysLanes d4 = d2 * d2;
    const PhysLanes cd =
        (PhysLanes(1.0) - d2 * PhysLanes(1.0 / 2)) + d4 * (PhysLanes(1.0 / 24) - d2 * PhysLanes(1.0 / 720));
    const PhysLanes sd =
        da * ((PhysLanes(1.0) - d2 * PhysLanes(1.0 / 6)) + d4 * (PhysLanes(1.0 / 120) - d2 * PhysLanes(1.0 / 5040)));
    const PhysLaneMask series = turns & small;
    const PhysLanes cos = p.cos * cd - p.sin * sd;
    const PhysLanes sin = p.sin * cd + p.cos * sd;
    p.cos = select(series, cos, p.cos);
    p.sin = select(series, sin, p.sin);
    return andNot(turns, small);
}

// Records the turns of turnBySeries in the table, once the pair's places
// are stored: series turns mark the body as turned, large ones take the
// library functions.
inline void finishTurns(PhysSolverPosition* table, const int index[2], PhysLanes da, PhysLaneMask turns,
                        PhysLaneMask large) {
    for (int lane = 0; lane < 2; ++lane) {
        if (large.has(lane)) {
            table[index[lane]].turn(da.get(lane));
        } else if (turns.has(lane)) {
            table[index[lane]].turned = true;
        }
    }
}
}  // namespace

bool PhysContactSolver::solvePositionConstraints(double baumgarteFactor) {
    const PhysLanes zero;
    const PhysLanes baumgarte(baumgarteFactor), slop(PhysSettings::phys_linearSlop);
    const PhysLanes maxCorrection(PhysSettings::phys_maxLinearCorrection);
    PhysLanes minSeparation;
    PhysSolverPosition* positions = m_positions.data();
    const int pairCount = m_slotCount / 2;
    for (int i = 0; i < pairCount; ++i) {
        const PhysPositionPair& c = m_positionPairs[i];
        LanePosition a = gather(positions, c.indexA);
        LanePosition b = gather(positions, c.indexB);
        const LaneManifold m = c.circles ? circlesManifold(c, a, b) : faceManifold(c, a, b);
        const LanePoint n = m.normal;
        // How far each centre moves per unit impulse.
        const PhysLanes moveAX = c.shareA * n.x, moveAY = c.shareA * n.y;
        const PhysLanes moveBX = c.shareB * n.x, moveBY = c.shareB * n.y;
        PhysLaneMask moved = zero != zero;
        PhysLanes turnA, turnB;
        for (int j = 0; j < common::PhysSettings::phys_maxManifoldPoints; ++j) {
            const PhysLaneMask active = PhysLaneMask::of(c.pointCount[0] > j, c.pointCount[1] > j);
            if (active.none()) break;
            const PhysLanes separation = m.separations[j];
            const PhysLanes rAx = m.points[j].x - a.cx, rAy = m.points[j].y - a.cy;
            const PhysLanes rBx = m.points[j].x - b.cx, rBy = m.points[j].y - b.cy;
            minSeparation = lessOf(minSeparation, select(active, separation, minSeparation));
            const PhysLanes correction = clamp(baumgarte * (separation + slop), -maxCorrection, zero);
            const PhysLanes C = select(active, correction, zero);
            const PhysLanes impulse = -c.equalizedMass[j] * C;
            moved = moved | (C != zero);
            // The turns per unit impulse do not wait for the impulse.
            const PhysLanes dA = impulse * (c.shareIA * (rAx * n.y - rAy * n.x));
            const PhysLanes dB = impulse * (c.shareIB * (rBx * n.y - rBy * n.x));
            a.cx = a.cx - impulse * moveAX;
            a.cy = a.cy - impulse * moveAY;
            a.a = a.a - dA;
            turnA = turnA - dA;
            b.cx = b.cx + impulse * moveBX;
            b.cy = b.cy + impulse * moveBY;
            b.a = b.a + dB;
            turnB = turnB + dB;
        }
        // Within a constraint only the places are read, so the rotations
        // follow once; without a correction, or with mass 0, nothing turned.
        const PhysLaneMask turnsA = moved & dynamicOf(positions, c.indexA);
        const PhysLaneMask turnsB = moved & dynamicOf(positions, c.indexB);
        const PhysLaneMask largeA = turnBySeries(a, turnA, turnsA);
        const PhysLaneMask largeB = turnBySeries(b, turnB, turnsB);
        scatter(positions, c.indexA, a);
        scatter(positions, c.indexB, b);
        if (!moved.none()) {
            finishTurns(positions, c.indexA, turnA, turnsA, largeA);
            finishTurns(positions, c.indexB, turnB, turnsB, largeB);
        }
    }
    const double deepest = PhysMath::min(minSeparation.get(0), minSeparation.get(1));
    return deepest > -1.5 * PhysSettings::phys_linearSlop;
}

}  // namespace physics::dynamics::contacts
