/*
 * Advancing the world by one step happens here. step flushes released objects, pairs new fixtures,
 * locks the world, collides contacts and then runs solve and, when continuous physics is on,
 * solveTOI. solve grows islands depth-first from awake bodies across touching contacts and joints,
 * culls bodies against the screen bounds, and solves each island in turn. solveTOI repeatedly
 * takes the earliest time of impact, moves the pair's bodies to it, and re-solves a small
 * breadth-first island over the rest of the step. Island flags on bodies, contacts and joints, the
 * shared m_island, and the s_stack/s_queue buffers tie these passes together.
 */
#include <algorithm>

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysContactListener.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/controllers/PhysController.h"

namespace physics::dynamics {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysVec2;
using contacts::PhysContact;
using contacts::PhysContactEdge;
using joints::PhysJoint;
using joints::PhysJointEdge;

namespace {
// Clears the lock on every way out of a step, an escaping assertion included.
class StepLock {
public:
    // The lock is held from construction to destruction.
    explicit StepLock(int& flags) : flags_(flags) { flags_ |= PhysWorld::e_locked; }
    ~StepLock() { flags_ &= ~PhysWorld::e_locked; }
    StepLock(const StepLock&) = delete;
    StepLock& operator=(const StepLock&) = delete;

private:
    int& flags_;
};

// A contact not yet in the island that touches for real.
bool joinsIsland(const PhysContact* c) {
    // Sensors, disabled contacts and contacts that are not touching never join an island, and a
    // flagged contact is already in one.
    return !(c->m_flags & PhysContact::e_islandFlag) && !c->isSensor() && c->isEnabled() && c->isTouching();
}

// Stores at the given slot, reusing old storage, and grows by one at the end. Callers' indices
// rise by one per push, so an index never skips past the size.
void push(std::vector<PhysBody*>& items, int index, PhysBody* body) {
    if (index < static_cast<int>(items.size())) {
        items[index] = body;
    } else {
        items.push_back(body);
    }
}
}  // namespace

void PhysWorld::step(double dt, int velocityIterations, int positionIterations) {
    PhysVec2::freePool();
    flushReleased();
    // Fixtures added since the last step get their pairs before collide, so they take part in this
    // step.
    if (m_flags & e_newFixture) {
        m_contactManager.findNewContacts();
        m_flags &= ~e_newFixture;
    }
    // The lock is set only after the pairing above. While it is held, createBody returns null and
    // destroyBody does nothing.
    StepLock lock(m_flags);
    s_timestep2.dt = dt;
    s_timestep2.velocityIterations = velocityIterations;
    s_timestep2.positionIterations = positionIterations;
    // A zero step gets inv_dt 0 instead of a division by zero.
    s_timestep2.inv_dt = dt > 0 ? 1.0 / dt : 0;
    // This is the ratio of the new dt to the previous one. With a last dt of 1/60 (m_inv_dt0 = 60)
    // and a new dt of 1/30 it is 2, and on the first step it is 0.
    s_timestep2.dtRatio = m_inv_dt0 * dt;
    s_timestep2.warmStarting = m_warmStarting;

    m_contactManager.collide();
    if (s_timestep2.dt > 0) solve(s_timestep2);
    if (m_continuousPhysics && s_timestep2.dt > 0) solveTOI(s_timestep2);
    // Only a positive step updates m_inv_dt0, so a zero step leaves the next ratio measured
    // against the last real step.
    if (s_timestep2.dt > 0) m_inv_dt0 = s_timestep2.inv_dt;
}

// step never calls this, so forces stay accumulated until it is called.
void PhysWorld::clearForces() {
    for (PhysBody* b = m_bodyList; b; b = b->m_next) {
        b->m_force.setZero();
        b->m_torque = 0;
    }
}

bool PhysWorld::outsideBounds(const PhysBody* b) const {
    // The body's box is position plus origin, extended by size. Touching a bound counts as
    // outside: left 8 and size.x 4 give right 12, and a lowerBound.x of 12 culls it. This needs
    // m_aabb to be set.
    const double left = b->m_xf.position.x + b->origin.x;
    const double top = b->m_xf.position.y + b->origin.y;
    const double right = left + b->size.x;
    const double bottom = top + b->size.y;
    return right <= m_aabb->lowerBound.x || bottom <= m_aabb->lowerBound.y || left >= m_aabb->upperBound.x ||
           top >= m_aabb->upperBound.y;
}

void PhysWorld::buildIsland(PhysBody* seed) {
    m_island.clear();
    int stackCount = 0;
    // A body is flagged when pushed, not when popped, so it enters the stack at most once.
    push(s_stack, stackCount++, seed);
    seed->m_flags |= PhysBody::e_islandFlag;
    while (stackCount > 0) {
        PhysBody* b = s_stack[--stackCount];
        m_island.addBody(b);
        // Every body an island reaches is woken, because the island is solved as one.
        if (!b->isAwake()) b->setAwake(true);
        // Islands do not spread across static bodies.
        if (b->getType() == PhysBody::phys_staticBody) continue;
        for (PhysContactEdge* ce = b->m_contactList; ce; ce = ce->next) {
            PhysContact* c = ce->contact;
            if (!joinsIsland(c)) continue;
            m_island.addContact(c);
            c->m_flags |= PhysContact::e_islandFlag;
            PhysBody* other = ce->other;
            // The contact still joins the island even when its other body is already flagged. Only
            // the push is skipped.
            if (other->m_flags & PhysBody::e_islandFlag) continue;
            push(s_stack, stackCount++, other);
            other->m_flags |= PhysBody::e_islandFlag;
        }
        for (PhysJointEdge* jn = b->m_jointList; jn; jn = jn->next) {
            if (jn->joint->m_islandFlag) continue;
            PhysBody* other = jn->other;
            // A joint to an inactive body is left out and not flagged.
            if (!other->isActive()) continue;
            m_island.addJoint(jn->joint);
            jn->joint->m_islandFlag = true;
            if (other->m_flags & PhysBody::e_islandFlag) continue;
            push(s_stack, stackCount++, other);
            other->m_flags |= PhysBody::e_islandFlag;
        }
    }
}

void PhysWorld::solve(const PhysTimeStep& step) {
    // Controllers run first, so what they apply acts in this step's integration.
    for (controllers::PhysController* c = m_controllerList; c; c = c->m_next) c->step(step);
    // Capacities are the world's totals, so one island can hold every body, contact and joint.
    m_island.initialize(m_bodyCount, m_contactCount, m_jointCount, m_contactManager.m_contactListener,
                        &m_contactSolver);
    // Contacts leave each island with their flags clear (below): their
    // list, long and scattered, need not be walked for it.
    for (PhysBody* b = m_bodyList; b; b = b->m_next) b->m_flags &= ~PhysBody::e_islandFlag;
    for (PhysJoint* j = m_jointList; j; j = j->m_next) j->m_islandFlag = false;

    // Every awake, active, unpaused, non-static body not yet in an island seeds a new one.
    for (PhysBody* seed = m_bodyList; seed; seed = seed->m_next) {
        if (seed->m_flags & PhysBody::e_islandFlag) continue;
        // Screen-bounds culling: bodies come back when their box meets the
        // bounds again and leave the simulation when it lies wholly outside.
        if (m_aabb && !seed->isActive() && !seed->isAlwaysActive() && !outsideBounds(seed)) {
            seed->setActive(true);
            seed->setAwake(true);
        }
        if (!seed->isAwake() || !seed->isActive() || seed->isPaused() ||
            seed->getType() == PhysBody::phys_staticBody) {
            continue;
        }
        // A body wholly outside the bounds is put to sleep and deactivated before any island is
        // built from it.
        if (m_aabb && !seed->isAlwaysActive() && outsideBounds(seed)) {
            seed->setAwake(false);
            seed->setActive(false);
            continue;
        }
        buildIsland(seed);
        m_island.solve(step, m_gravity, m_allowSleep);
        // Static bodies are unflagged so later islands can include them too, such as one ground
        // under two separate stacks.
        for (int i = 0; i < m_island.m_bodyCount; ++i) {
            PhysBody* b = m_island.m_bodies[i];
            if (b->getType() == PhysBody::phys_staticBody) b->m_flags &= ~PhysBody::e_islandFlag;
        }
        // No later island reaches these contacts: their moving bodies keep
        // their flags, and islands do not spread across static bodies.
        for (int i = 0; i < m_island.m_contactCount; ++i) {
            m_island.m_contacts[i]->m_flags &= ~PhysContact::e_islandFlag;
        }
    }
    // Stack slots are nulled only up to the first empty one.
    for (auto& entry : s_stack) {
        if (!entry) break;
        entry = nullptr;
    }
    // Moved bodies update their broad-phase proxies, and then new pairs are found from the updated
    // boxes.
    for (PhysBody* b = m_bodyList; b; b = b->m_next) {
        if (b->isAwake() && b->isActive() && b->getType() != PhysBody::phys_staticBody) b->synchronizeFixtures();
    }
    m_contactManager.findNewContacts();
}

// Each contact's time of impact is cached in m_toi under e_toiFlag, so later cycles reuse it until
// the flag is cleared.
PhysContact* PhysWorld::findMinTOIContact(double& minTOI) {
    PhysContact* minContact = nullptr;
    minTOI = 1.0;
    for (PhysContact* c = m_contactList; c; c = c->m_next) {
        if (c->isSensor() || !c->isEnabled() || !c->isContinuous()) continue;
        double toi;
        if (c->m_flags & PhysContact::e_toiFlag) {
            toi = c->m_toi;
        } else {
            PhysBody* bA = c->m_fixtureA->m_body;
            PhysBody* bB = c->m_fixtureB->m_body;
            const bool movingA = bA->getType() == PhysBody::phys_dynamicBody && bA->isAwake();
            const bool movingB = bB->getType() == PhysBody::phys_dynamicBody && bB->isAwake();
            if (!movingA && !movingB) continue;
            // Both sweeps start at the later of their settled fractions.
            double t0 = bA->m_sweep.t0;
            // If A has settled to 0.2 and B to 0.5, A's sweep is advanced to 0.5 and the
            // computation starts at t0 = 0.5.
            if (bA->m_sweep.t0 < bB->m_sweep.t0) {
                t0 = bB->m_sweep.t0;
                bA->m_sweep.advance(t0);
            } else if (bB->m_sweep.t0 < bA->m_sweep.t0) {
                t0 = bA->m_sweep.t0;
                bB->m_sweep.advance(t0);
            }
            toi = c->computeTOI(bA->m_sweep, bB->m_sweep);
            PhysSettings::physAssert(0 <= toi && toi <= 1);
            // The result is a fraction of the rest of the sweep and is mapped back to the whole
            // step. With t0 = 0.5 and toi = 0.4 it becomes 0.7, capped at 1.
            if (toi > 0 && toi < 1) {
                toi = (1 - toi) * t0 + toi;
                if (toi > 1) toi = 1;
            }
            c->m_toi = toi;
            c->m_flags |= PhysContact::e_toiFlag;
        }
        // minTOI starts at 1, so a contact only wins below 1. Times at or under MIN_VALUE are
        // never picked, and null means no impact remains.
        if (toi > PhysMath::MIN_VALUE && toi < minTOI) {
            minContact = c;
            minTOI = toi;
        }
    }
    return minContact;
}

void PhysWorld::buildTOIIsland(PhysBody* seed, double minTOI) {
    m_island.clear();
    int queueStart = 0;
    int queueSize = 0;
    // Breadth-first: take moves each non-static body it adds to minTOI and wakes it before it is
    // queued.
    push(s_queue, queueStart + queueSize++, seed);
    seed->m_flags |= PhysBody::e_islandFlag;
    auto take = [&](PhysBody* other) {
        if (other->getType() != PhysBody::phys_staticBody) {
            other->advance(minTOI);
            other->setAwake(true);
        }
        push(s_queue, queueStart + queueSize++, other);
        other->m_flags |= PhysBody::e_islandFlag;
    };
    while (queueSize > 0) {
        PhysBody* b = s_queue[queueStart++];
        --queueSize;
        m_island.addBody(b);
        if (!b->isAwake()) b->setAwake(true);
        // Static and kinematic bodies enter the island but do not spread it.
        if (b->getType() != PhysBody::phys_dynamicBody) continue;
        for (PhysContactEdge* ce = b->m_contactList; ce; ce = ce->next) {
            // A full contact capacity ends this body's contact scan, while a full joint capacity
            // only skips each joint.
            if (m_island.m_contactCount == m_island.m_contactCapacity) break;
            PhysContact* c = ce->contact;
            if (!joinsIsland(c)) continue;
            m_island.addContact(c);
            c->m_flags |= PhysContact::e_islandFlag;
            if (ce->other->m_flags & PhysBody::e_islandFlag) continue;
            take(ce->other);
        }
        for (PhysJointEdge* jn = b->m_jointList; jn; jn = jn->next) {
            if (m_island.m_jointCount == m_island.m_jointCapacity) continue;
            if (jn->joint->m_islandFlag) continue;
            PhysBody* other = jn->other;
            if (!other->isActive()) continue;
            m_island.addJoint(jn->joint);
            jn->joint->m_islandFlag = true;
            if (other->m_flags & PhysBody::e_islandFlag) continue;
            take(other);
        }
    }
}

void PhysWorld::solveTOI(const PhysTimeStep& step) {
    m_island.initialize(m_bodyCount, PhysSettings::phys_maxTOIContactsPerIsland,
                        PhysSettings::phys_maxTOIJointsPerIsland, m_contactManager.m_contactListener,
                        &m_contactSolver);
    for (PhysBody* b = m_bodyList; b; b = b->m_next) {
        b->m_flags &= ~PhysBody::e_islandFlag;
        // Every sweep starts the continuous pass settled at the step's beginning.
        b->m_sweep.t0 = 0;
    }
    for (PhysContact* c = m_contactList; c; c = c->m_next) {
        c->m_flags &= ~(PhysContact::e_toiFlag | PhysContact::e_islandFlag);
    }
    for (PhysJoint* j = m_jointList; j; j = j->m_next) j->m_islandFlag = false;

    // Bounded: past the cap the rest of the step keeps its discrete result.
    const int maxCycles = std::max(minTOICycles, maxTOICyclesPerContact * m_contactCount);
    // Five contacts give max(32, 20) = 32 cycles, and 100 contacts give 400.
    for (int cycle = 0; cycle < maxCycles; ++cycle) {
        double minTOI;
        PhysContact* minContact = findMinTOIContact(minTOI);
        if (!minContact) break;

        PhysBody* bA = minContact->m_fixtureA->m_body;
        PhysBody* bB = minContact->m_fixtureB->m_body;
        // The sweeps are saved so that a contact that turns out to be a sensor or disabled can be
        // rolled back.
        s_backupA.set(bA->m_sweep);
        s_backupB.set(bB->m_sweep);
        bA->advance(minTOI);
        bB->advance(minTOI);

        // This update at the impact positions may notify the listener and change the contact's
        // enabled and touching state. Its cached time is then dropped.
        minContact->update(*m_contactManager.m_contactListener);
        minContact->m_flags &= ~PhysContact::e_toiFlag;
        if (minContact->isSensor() || !minContact->isEnabled()) {
            bA->m_sweep.set(s_backupA);
            bB->m_sweep.set(s_backupB);
            bA->synchronizeTransform();
            bB->synchronizeTransform();
            continue;
        }
        // A contact that is not touching leaves both bodies at the impact time, and the next cycle
        // picks the next earliest contact.
        if (!minContact->isTouching()) continue;

        // The seed is bB when bA is not dynamic.
        buildTOIIsland(bA->getType() == PhysBody::phys_dynamicBody ? bA : bB, minTOI);

        s_timestep.warmStarting = false;
        // The island solves the rest of the step. With minTOI = 0.75 and dt = 1/60 that is 1/240,
        // and minTOI < 1 keeps it above zero.
        s_timestep.dt = (1.0 - minTOI) * step.dt;
        s_timestep.inv_dt = 1.0 / s_timestep.dt;
        s_timestep.dtRatio = 0;
        s_timestep.velocityIterations = step.velocityIterations;
        s_timestep.positionIterations = step.positionIterations;
        m_island.solveTOI(s_timestep);

        // Moved bodies refresh their fixtures, and the cached times of all their contacts are
        // dropped because their sweeps changed.
        for (int i = 0; i < m_island.m_bodyCount; ++i) {
            PhysBody* b = m_island.m_bodies[i];
            b->m_flags &= ~PhysBody::e_islandFlag;
            if (!b->isAwake() || b->getType() != PhysBody::phys_dynamicBody) continue;
            b->synchronizeFixtures();
            for (PhysContactEdge* ce = b->m_contactList; ce; ce = ce->next) {
                ce->contact->m_flags &= ~PhysContact::e_toiFlag;
            }
        }
        for (int i = 0; i < m_island.m_contactCount; ++i) {
            m_island.m_contacts[i]->m_flags &= ~(PhysContact::e_toiFlag | PhysContact::e_islandFlag);
        }
        for (int i = 0; i < m_island.m_jointCount; ++i) m_island.m_joints[i]->m_islandFlag = false;
        // Pairs made by the moved fixtures are there for the next cycle's search.
        m_contactManager.findNewContacts();
    }
}

}  // namespace physics::dynamics
