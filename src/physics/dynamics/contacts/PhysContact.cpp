/*
 * Runs a contact's once-per-step narrow-phase update, prepares it for a new fixture pair, and
 * answers time-of-impact and world-manifold queries. update swaps the two manifolds and refills
 * the current one through the kind's evaluate, or only tests shape overlap for sensors. It then
 * carries impulses over from matching old points, sets the touching flag and calls the listener.
 * reset must run before a pair's first update, since it sets the fixtures and flags that update
 * reads.
 */
#include "physics/dynamics/contacts/PhysContact.h"

#include <utility>

#include "physics/collision/PhysTimeOfImpact.h"
#include "physics/common/PhysSettings.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysContactListener.h"
#include "physics/dynamics/PhysFixture.h"

namespace physics::dynamics::contacts {

using collision::PhysManifold;
using common::PhysSettings;

namespace {
// One time-of-impact input is shared by every contact; computeTOI overwrites each field it uses
// before the call.
collision::PhysTOIInput s_input;

void clearEdge(PhysContactEdge& edge) {
    edge.contact = nullptr;
    edge.prev = nullptr;
    edge.next = nullptr;
    edge.other = nullptr;
}
}  // namespace

bool PhysContact::needsContinuous() const {
    const PhysBody* bodyA = m_fixtureA->getBody();
    const PhysBody* bodyB = m_fixtureB->getBody();
    return bodyA->getType() != PhysBody::phys_dynamicBody || bodyA->isBullet() ||
           bodyB->getType() != PhysBody::phys_dynamicBody || bodyB->isBullet();
}

void PhysContact::reset(PhysFixture* fixtureA, PhysFixture* fixtureB) {
    // Clears every flag but enabled, so touching starts false and the first update cannot report
    // an end.
    m_flags = e_enabledFlag;
    if (!fixtureA || !fixtureB) {
        m_fixtureA = nullptr;
        m_fixtureB = nullptr;
        return;
    }
    m_fixtureA = fixtureA;
    m_fixtureB = fixtureB;
    if (fixtureA->isSensor() || fixtureB->isSensor()) m_flags |= e_sensorFlag;
    if (needsContinuous()) m_flags |= e_continuousFlag;
    // After update's swap this manifold becomes the old one, so no points or impulses of the
    // previous pair are carried over.
    m_manifold->m_pointCount = 0;
    m_prev = nullptr;
    m_next = nullptr;
    clearEdge(m_nodeA);
    clearEdge(m_nodeB);
}

void PhysContact::update(PhysContactListener& listener) {
    // The old manifold keeps last step's points and impulses for warm starting and for preSolve;
    // the current one is refilled.
    std::swap(m_manifold, m_oldManifold);
    m_flags |= e_enabledFlag;
    // Read before the touching flag is rewritten below, so the begin and end reports compare this
    // step with the last.
    const bool wasTouching = isTouching();
    bool touching = false;
    PhysBody* bodyA = m_fixtureA->m_body;
    PhysBody* bodyB = m_fixtureB->m_body;
    const bool overlap = m_fixtureA->m_aabb.testOverlap(m_fixtureB->m_aabb);

    if (isSensor()) {
        if (overlap) {
            touching = collision::shapes::PhysShape::testOverlap(*m_fixtureA->getShape(), bodyA->getTransform(),
                                                                 *m_fixtureB->getShape(), bodyB->getTransform());
        }
        m_manifold->m_pointCount = 0;
    } else {
        // Recomputed each step from the bodies' current types and bullet settings.
        setFlag(e_continuousFlag, needsContinuous());
        if (overlap) {
            evaluate();
            touching = m_manifold->m_pointCount > 0;
            // Warm start: carry the impulses of the old point with the same features.
            for (int i = 0; i < m_manifold->m_pointCount; ++i) {
                collision::PhysManifoldPoint& mp2 = m_manifold->m_points[i];
                mp2.m_normalImpulse = 0;
                mp2.m_tangentImpulse = 0;
                // A new point whose feature key matches an old point inherits its impulses;
                // otherwise it keeps the zeros set above.
                const int key2 = mp2.m_id.get_key();
                for (int j = 0; j < m_oldManifold->m_pointCount; ++j) {
                    const collision::PhysManifoldPoint& mp1 = m_oldManifold->m_points[j];
                    if (mp1.m_id.get_key() == key2) {
                        mp2.m_normalImpulse = mp1.m_normalImpulse;
                        mp2.m_tangentImpulse = mp1.m_tangentImpulse;
                        break;
                    }
                }
            }
        } else {
            m_manifold->m_pointCount = 0;
        }
        // Both bodies are woken only when touching starts or stops; sensors never wake them here.
        if (touching != wasTouching) {
            bodyA->setAwake(true);
            bodyB->setAwake(true);
        }
    }

    setFlag(e_touchingFlag, touching);
    if (!wasTouching && touching) listener.beginContact(this);
    if (wasTouching && !touching) listener.endContact(this);
    // Non-sensor contacts pass last step's manifold to preSolve alongside the new one held by the
    // contact.
    if (!isSensor()) listener.preSolve(this, m_oldManifold);
}

double PhysContact::computeTOI(common::math::PhysSweep& sweepA, common::math::PhysSweep& sweepB) {
    s_input.proxyA.set(*m_fixtureA->getShape());
    s_input.proxyB.set(*m_fixtureB->getShape());
    s_input.sweepA = &sweepA;
    s_input.sweepB = &sweepB;
    s_input.tolerance = PhysSettings::phys_linearSlop;
    return collision::PhysTimeOfImpact::timeOfImpact(s_input);
}

void PhysContact::getWorldManifold(collision::PhysWorldManifold& worldManifold) const {
    const PhysBody* bodyA = m_fixtureA->getBody();
    const PhysBody* bodyB = m_fixtureB->getBody();
    worldManifold.initialize(*m_manifold, bodyA->getTransform(), m_fixtureA->getShape()->m_radius,
                             bodyB->getTransform(), m_fixtureB->getShape()->m_radius);
}

}  // namespace physics::dynamics::contacts
