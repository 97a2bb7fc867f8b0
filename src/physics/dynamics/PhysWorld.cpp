/*
 * Owns the world's bodies, fixtures, joints and controllers and keeps their intrusive lists and
 * counts in step. Bodies and fixtures live in object stores and joints live in m_joints.
 * Destroying one unlinks it at once but keeps it alive in a released list until flushReleased, so
 * a walk that reads a just-destroyed object's links still works. destroyBody removes the body's
 * joints and any gears using them first, then its controller links, contacts and fixtures, and
 * unlinks the body last. Body creation and destruction are refused while the world is locked.
 */
#include "physics/dynamics/PhysWorld.h"

#include <algorithm>

#include "physics/dynamics/PhysContactFilter.h"
#include "physics/dynamics/PhysContactListener.h"
#include "physics/dynamics/PhysDestructionListener.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/controllers/PhysController.h"
#include "physics/dynamics/joints/PhysGearJoint.h"
#include "runtime/TextError.h"

namespace physics::dynamics {

using common::math::PhysVec2;
using controllers::PhysController;
using joints::PhysJoint;
using joints::PhysJointEdge;

PhysWorld::PhysWorld(const PhysVec2& gravity, bool allowSleep) : m_allowSleep(allowSleep), m_gravity(gravity) {
    m_warmStarting = true;
    m_continuousPhysics = false;
    m_contactManager.m_world = this;
    // The ground body is the first body made, so it is in the list and counted in m_bodyCount.
    m_groundBody = createBody(PhysBodyDef());
}

PhysWorld::~PhysWorld() {
    // Controllers may outlive the world: they let go of its bodies and of it.
    PhysController* c = m_controllerList;
    // Each controller drops its bodies and its links, so it no longer points into this world once
    // the world is gone.
    while (c) {
        PhysController* next = c->m_next;
        c->clear();
        c->m_world = nullptr;
        c->m_prev = nullptr;
        c->m_next = nullptr;
        c = next;
    }
}

// The store gives the fixture its m_storeIndex.
PhysFixture* PhysWorld::allocateFixture() { return m_fixtures.add(std::make_unique<PhysFixture>()); }

void PhysWorld::releaseFixture(PhysFixture* fixture) { m_fixtures.release(fixture); }

void PhysWorld::flushReleased() {
    m_bodies.flush();
    m_fixtures.flush();
    // After this, released bodies, fixtures and joints are freed, and old pointers to them must
    // not be used.
    m_releasedJoints.clear();
}

PhysBody* PhysWorld::createBody(const PhysBodyDef& def) {
    // Returns null while locked, so callers must check the result.
    if (isLocked()) return nullptr;
    PhysBody* b = m_bodies.add(std::make_unique<PhysBody>(def, this));
    b->m_prev = nullptr;
    b->m_next = m_bodyList;
    if (m_bodyList) m_bodyList->m_prev = b;
    m_bodyList = b;
    ++m_bodyCount;
    return b;
}

void PhysWorld::destroyBody(PhysBody* b) {
    if (isLocked() || !b) return;
    // Destroying one joint may take a gear with it, so always restart at the head.
    while (PhysJointEdge* jn = b->m_jointList) {
        // The listener hears about the joint before it is destroyed.
        if (m_destructionListener) m_destructionListener->sayGoodbyeJoint(jn->joint);
        destroyJoint(jn->joint);
    }
    controllers::PhysControllerEdge* ce = b->m_controllerList;
    while (ce) {
        // next is read first, so the walk does not depend on ce after removeBody.
        controllers::PhysControllerEdge* next = ce->nextController;
        ce->controller->removeBody(b);
        ce = next;
    }
    contacts::PhysContactEdge* edge = b->m_contactList;
    while (edge) {
        contacts::PhysContactEdge* next = edge->next;
        m_contactManager.destroy(edge->contact);
        edge = next;
    }
    b->m_contactList = nullptr;
    PhysFixture* f = b->m_fixtureList;
    while (f) {
        PhysFixture* next = f->m_next;
        if (m_destructionListener) m_destructionListener->sayGoodbyeFixture(f);
        // The proxy goes before the shape, as destroy requires.
        f->destroyProxy(*m_contactManager.m_broadPhase);
        f->destroy();
        f->m_body = nullptr;
        m_fixtures.release(f);
        f = next;
    }
    b->m_fixtureList = nullptr;
    b->m_fixtureCount = 0;
    // A body the engine unlinked by hand is not in the list.
    const bool listed = b->m_prev || b->m_next || m_bodyList == b;
    if (b->m_prev) b->m_prev->m_next = b->m_next;
    if (b->m_next) b->m_next->m_prev = b->m_prev;
    if (b == m_bodyList) m_bodyList = b->m_next;
    if (listed) --m_bodyCount;
    m_bodies.release(b);
}

std::shared_ptr<PhysJoint> PhysWorld::createJoint(const joints::PhysJointDef& def) {
    std::shared_ptr<PhysJoint> owned = PhysJoint::create(def);
    // A definition that yields no joint leaves every list and count untouched.
    if (!owned) return nullptr;
    PhysJoint* j = owned.get();
    m_joints.push_back(owned);
    j->m_prev = nullptr;
    j->m_next = m_jointList;
    if (m_jointList) m_jointList->m_prev = j;
    m_jointList = j;
    ++m_jointCount;

    // Each joint has two edges, one in each body's list, and each edge points at the other body.
    auto link = [j](PhysJointEdge& edge, PhysBody* body, PhysBody* other) {
        edge.joint = j;
        edge.other = other;
        edge.prev = nullptr;
        edge.next = body->m_jointList;
        if (body->m_jointList) body->m_jointList->prev = &edge;
        body->m_jointList = &edge;
    };
    link(j->m_edgeA, j->m_bodyA, j->m_bodyB);
    link(j->m_edgeB, j->m_bodyB, j->m_bodyA);

    // When the joined bodies must not collide, their existing contacts are marked so the filter
    // sees the new joint.
    if (!def.collideConnected) {
        for (auto* edge = def.bodyB->getContactList(); edge; edge = edge->next) {
            if (edge->other == def.bodyA) edge->contact->flagForFiltering();
        }
    }
    return owned;
}

void PhysWorld::destroyJoint(PhysJoint* j) {
    // Null and already-destroyed joints are ignored, so a second call is harmless, for example for
    // a gear already removed along with its joint.
    if (!j || !isLinked(j)) return;
    // A gear keeps reading the joints it couples, so it goes first.
    if (j->m_type == PhysJoint::e_revoluteJoint || j->m_type == PhysJoint::e_prismaticJoint) {
        destroyGearsUsing(j);
    }
    const bool collideConnected = j->m_collideConnected;
    if (j->m_prev) j->m_prev->m_next = j->m_next;
    if (j->m_next) j->m_next->m_prev = j->m_prev;
    if (j == m_jointList) m_jointList = j->m_next;

    PhysBody* bodyA = j->m_bodyA;
    PhysBody* bodyB = j->m_bodyB;
    // Both bodies are woken, since they lose the joint's constraint.
    bodyA->setAwake(true);
    bodyB->setAwake(true);
    auto unlink = [](PhysJointEdge& edge, PhysBody* body) {
        if (edge.prev) edge.prev->next = edge.next;
        if (edge.next) edge.next->prev = edge.prev;
        if (&edge == body->m_jointList) body->m_jointList = edge.next;
        edge.prev = nullptr;
        edge.next = nullptr;
    };
    unlink(j->m_edgeA, bodyA);
    unlink(j->m_edgeB, bodyB);
    --m_jointCount;

    // Contacts between the two bodies were held back by the joint, so marking them lets them be
    // filtered again.
    if (!collideConnected) {
        for (auto* edge = bodyB->getContactList(); edge; edge = edge->next) {
            if (edge->other == bodyA) edge->contact->flagForFiltering();
        }
    }
    auto it = std::find_if(m_joints.begin(), m_joints.end(), [j](const auto& p) { return p.get() == j; });
    if (it != m_joints.end()) {
        // The shared pointer moves to the released list, so the joint lives until flushReleased;
        // the back element fills the hole, so order is not kept.
        m_releasedJoints.push_back(std::move(*it));
        *it = std::move(m_joints.back());
        m_joints.pop_back();
    }
}

bool PhysWorld::isLinked(const PhysJoint* j) const {
    return std::any_of(m_joints.begin(), m_joints.end(), [j](const auto& p) { return p.get() == j; });
}

void PhysWorld::destroyGearsUsing(const PhysJoint* j) {
    PhysJoint* g = m_jointList;
    while (g) {
        // next is read before destroyJoint unlinks g.
        PhysJoint* next = g->m_next;
        if (g->m_type == PhysJoint::e_gearJoint && static_cast<joints::PhysGearJoint*>(g)->uses(j)) {
            if (m_destructionListener) m_destructionListener->sayGoodbyeJoint(g);
            destroyJoint(g);
        }
        g = next;
    }
}

PhysController* PhysWorld::addController(PhysController* c) {
    c->m_next = m_controllerList;
    c->m_prev = nullptr;
    if (m_controllerList) m_controllerList->m_prev = c;
    m_controllerList = c;
    c->m_world = this;
    ++m_controllerCount;
    return c;
}

PhysController* PhysWorld::createController(PhysController* c) {
    // Only a controller with no world is accepted; one freed by a destroyed world has m_world null
    // and can join another.
    if (c->m_world) throw runtime::TextError("Controller can only be a member of one world");
    return addController(c);
}

void PhysWorld::removeController(PhysController* c) {
    if (c->m_prev) c->m_prev->m_next = c->m_next;
    if (c->m_next) c->m_next->m_prev = c->m_prev;
    if (c == m_controllerList) m_controllerList = c->m_next;
    // Unlinked for good, so a later removal or the controller's end finds it gone.
    c->m_prev = nullptr;
    c->m_next = nullptr;
    --m_controllerCount;
}

void PhysWorld::destroyController(PhysController* c) {
    c->clear();
    removeController(c);
}

void PhysWorld::setContactListener(PhysContactListener* listener) {
    // Null is ignored, so the previous listener stays in place.
    if (listener) m_contactManager.m_contactListener = listener;
}

void PhysWorld::setContactFilter(PhysContactFilter* filter) {
    if (filter) m_contactManager.m_contactFilter = filter;
}

void PhysWorld::setBroadPhase(std::unique_ptr<collision::IBroadPhase> broadPhase) {
    if (!broadPhase) return;
    // The old broad phase is kept until the loop ends, because each new proxy takes the old
    // proxy's fat box; it is freed on return.
    std::unique_ptr<collision::IBroadPhase> old = std::move(m_contactManager.m_broadPhase);
    m_contactManager.m_broadPhase = std::move(broadPhase);
    for (PhysBody* b = m_bodyList; b; b = b->m_next) {
        for (PhysFixture* f = b->m_fixtureList; f; f = f->m_next) {
            // Fixtures with no proxy stay without one.
            if (!f->m_proxy) continue;
            f->m_proxy = m_contactManager.m_broadPhase->createProxy(old->getFatAABB(f->m_proxy), f);
        }
    }
}

}  // namespace physics::dynamics
