/*
 * Narrow-phase evaluation for the circle, polygon and polygon-circle contact kinds is defined
 * here. Each evaluate casts its two fixtures' shapes to the types its kind pairs and passes them
 * to a PhysCollision routine with the bodies' current transforms, which writes the contact's
 * manifold in place. The casts depend on fixture order: A is the first type and B the second. The
 * polygon-circle reset asserts this order, A a polygon and B a circle.
 */
#include "physics/collision/PhysCollision.h"
#include "physics/common/PhysSettings.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/contacts/PhysCircleContact.h"
#include "physics/dynamics/contacts/PhysPolyAndCircleContact.h"
#include "physics/dynamics/contacts/PhysPolygonContact.h"

namespace physics::dynamics::contacts {

using collision::PhysCollision;
using collision::shapes::PhysCircleShape;
using collision::shapes::PhysPolygonShape;
using collision::shapes::PhysShape;

// Both shapes must be circles. The result goes into *m_manifold, not a return value.
void PhysCircleContact::evaluate() {
    PhysCollision::collideCircles(*m_manifold, static_cast<const PhysCircleShape&>(*m_fixtureA->getShape()),
                                  m_fixtureA->m_body->m_xf,
                                  static_cast<const PhysCircleShape&>(*m_fixtureB->getShape()),
                                  m_fixtureB->m_body->m_xf);
}

void PhysPolygonContact::evaluate() {
    PhysCollision::collidePolygons(*m_manifold, static_cast<const PhysPolygonShape&>(*m_fixtureA->getShape()),
                                   m_fixtureA->m_body->m_xf,
                                   static_cast<const PhysPolygonShape&>(*m_fixtureB->getShape()),
                                   m_fixtureB->m_body->m_xf);
}

void PhysPolyAndCircleContact::reset(PhysFixture* fixtureA, PhysFixture* fixtureB) {
    // The base reset runs before the checks, so the fixtures are stored even when an assertion
    // follows.
    PhysContact::reset(fixtureA, fixtureB);
    common::PhysSettings::physAssert(fixtureA && fixtureA->getType() == PhysShape::e_polygonShape);
    common::PhysSettings::physAssert(fixtureB && fixtureB->getType() == PhysShape::e_circleShape);
}

// A is cast as the polygon and B as the circle, the order reset asserts.
void PhysPolyAndCircleContact::evaluate() {
    PhysCollision::collidePolygonAndCircle(*m_manifold,
                                           static_cast<const PhysPolygonShape&>(*m_fixtureA->getShape()),
                                           m_fixtureA->m_body->m_xf,
                                           static_cast<const PhysCircleShape&>(*m_fixtureB->getShape()),
                                           m_fixtureB->m_body->m_xf);
}

}  // namespace physics::dynamics::contacts
