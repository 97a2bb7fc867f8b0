/*
 * Builds, steps and tears down the world's contacts. addPair, reached from the broad phase through
 * findNewContacts, rejects pairs on one body, pairs already in m_pairs and pairs the body or
 * fixture filter refuses, then pushes the contact onto the front of the world's list and each
 * body's edge list. collide walks the world list once, skipping pairs whose bodies both sleep,
 * re-filtering flagged contacts and destroying those whose proxies stopped overlapping before
 * updating the rest. destroy undoes addPair, ending a touching contact through the listener first.
 */
#include "physics/dynamics/PhysContactManager.h"

#include "physics/collision/PhysDynamicTreeBroadPhase.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysContactFilter.h"
#include "physics/dynamics/PhysContactListener.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"

namespace physics::dynamics {

using contacts::PhysContact;
using contacts::PhysContactEdge;

namespace {
// The edge goes onto the front of the body's list, and its other field names the partner, so
// walking one body's edges yields each body it touches.
void linkEdge(PhysContactEdge& edge, PhysContact* c, PhysBody* body, PhysBody* other) {
    edge.contact = c;
    edge.other = other;
    edge.prev = nullptr;
    edge.next = body->m_contactList;
    if (body->m_contactList) body->m_contactList->prev = &edge;
    body->m_contactList = &edge;
}

void unlinkEdge(PhysContactEdge& edge, PhysBody* body) {
    if (edge.prev) edge.prev->next = edge.next;
    if (edge.next) edge.next->prev = edge.prev;
    // The head moves on only when the first edge is removed; the removed edge's own links are left
    // as they were.
    if (&edge == body->m_contactList) body->m_contactList = edge.next;
}
}  // namespace

PhysContactManager::PhysContactManager()
    : m_contactListener(&PhysContactListener::phys_defaultListener),
      m_contactFilter(&PhysContactFilter::phys_defaultFilter),
      m_broadPhase(std::make_unique<collision::PhysDynamicTreeBroadPhase>()) {}

PhysContactManager::~PhysContactManager() = default;

void PhysContactManager::addPair(void* proxyUserDataA, void* proxyUserDataB) {
    auto* fixtureA = static_cast<PhysFixture*>(proxyUserDataA);
    auto* fixtureB = static_cast<PhysFixture*>(proxyUserDataB);
    if (!fixtureA || !fixtureB) return;
    PhysBody* bodyA = fixtureA->getBody();
    PhysBody* bodyB = fixtureB->getBody();
    if (bodyA == bodyB) return;
    if (m_pairs.contains(fixtureA, fixtureB)) return;
    if (!bodyB->shouldCollide(bodyA)) return;
    if (!m_contactFilter->shouldCollide(fixtureA, fixtureB)) return;
    PhysContact* c = m_contactFactory.create(fixtureA, fixtureB);
    // The pair is recorded only after the factory succeeds, so a later overlap report of the same
    // pair can try again.
    if (!c) return;
    m_pairs.insert(fixtureA, fixtureB);

    // Bodies are read again from the contact, so both edge lists follow the contact's own A and B
    // order.
    fixtureA = c->getFixtureA();
    fixtureB = c->getFixtureB();
    bodyA = fixtureA->m_body;
    bodyB = fixtureB->m_body;
    c->m_prev = nullptr;
    c->m_next = m_world->m_contactList;
    if (m_world->m_contactList) m_world->m_contactList->m_prev = c;
    m_world->m_contactList = c;
    linkEdge(c->m_nodeA, c, bodyA, bodyB);
    linkEdge(c->m_nodeB, c, bodyB, bodyA);
    ++m_world->m_contactCount;
}

void PhysContactManager::findNewContacts() {
    auto pair = [this](void* a, void* b) { addPair(a, b); };
    m_broadPhase->updatePairs(pair);
}

void PhysContactManager::destroy(PhysContact* c) {
    PhysBody* bodyA = c->getFixtureA()->getBody();
    PhysBody* bodyB = c->getFixtureB()->getBody();
    // The listener hears the end while the contact is still linked and its fixtures are intact.
    if (c->isTouching()) m_contactListener->endContact(c);
    if (c->m_prev) c->m_prev->m_next = c->m_next;
    if (c->m_next) c->m_next->m_prev = c->m_prev;
    if (c == m_world->m_contactList) m_world->m_contactList = c->m_next;
    unlinkEdge(c->m_nodeA, bodyA);
    unlinkEdge(c->m_nodeB, bodyB);
    m_pairs.erase(c->getFixtureA(), c->getFixtureB());
    m_contactFactory.destroy(c);
    --m_world->m_contactCount;
}

void PhysContactManager::collide() {
    PhysContact* c = m_world->m_contactList;
    while (c) {
        PhysFixture* fixtureA = c->getFixtureA();
        PhysFixture* fixtureB = c->getFixtureB();
        PhysBody* bodyA = fixtureA->getBody();
        PhysBody* bodyB = fixtureB->getBody();
        // When both bodies sleep the contact is kept unchanged, neither filtered nor updated.
        if (!bodyA->isAwake() && !bodyB->isAwake()) {
            c = c->getNext();
            continue;
        }
        if (c->m_flags & PhysContact::e_filterFlag) {
            if (!bodyB->shouldCollide(bodyA) || !m_contactFilter->shouldCollide(fixtureA, fixtureB)) {
                // The next pointer is saved first because destroy frees c.
                PhysContact* next = c->getNext();
                destroy(c);
                c = next;
                continue;
            }
            // The flag is cleared only once the pair passes, so each request to re-filter runs the
            // checks a single time.
            c->m_flags &= ~PhysContact::e_filterFlag;
        }
        // Once the proxies no longer overlap, the contact is destroyed rather than updated, and a
        // touching one gets its end reported.
        if (!m_broadPhase->testOverlap(fixtureA->m_proxy, fixtureB->m_proxy)) {
            PhysContact* next = c->getNext();
            destroy(c);
            c = next;
            continue;
        }
        c->update(*m_contactListener);
        c = c->getNext();
    }
}

}  // namespace physics::dynamics
