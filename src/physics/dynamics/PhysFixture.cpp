/*
 * A fixture copies its material, filter, sensor flag, group and shape from a definition, then
 * keeps a broad-phase proxy whose box covers the shape. createProxy must run before synchronize
 * does anything, since synchronize returns early without a proxy. destroyProxy clears the handle,
 * so calling it twice is harmless. Changing the sensor flag or the filter walks the body's contact
 * list and touches only contacts that involve this fixture.
 */
#include "physics/dynamics/PhysFixture.h"

#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/contacts/PhysContact.h"

namespace physics::dynamics {

using collision::PhysAABB;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

namespace {
// Scratch boxes at file scope, shared by all fixtures and overwritten on every synchronize call.
PhysAABB tempAABB1;
PhysAABB tempAABB2;
}  // namespace

void PhysFixture::create(PhysBody* body, const PhysTransform& xf, const PhysFixtureDef& def) {
    m_userData = def.userData;
    m_friction = def.friction;
    m_restitution = def.restitution;
    m_body = body;
    m_next = nullptr;
    m_filter = def.filter.copy();
    m_isSensor = def.isSensor;
    m_shape = def.shape->copy();
    m_density = def.density;
    groupID = def.groupID;
}

void PhysFixture::createProxy(collision::IBroadPhase& broadPhase, const PhysTransform& xf) {
    // The box is computed at xf before the broad phase sees it, and the fixture is passed along as
    // the proxy's owner.
    m_shape->computeAABB(m_aabb, xf);
    m_proxy = broadPhase.createProxy(m_aabb, this);
}

void PhysFixture::destroyProxy(collision::IBroadPhase& broadPhase) {
    if (!m_proxy) return;
    broadPhase.destroyProxy(m_proxy);
    m_proxy = nullptr;
}

void PhysFixture::synchronize(collision::IBroadPhase& broadPhase, const PhysTransform& transform1,
                              const PhysTransform& transform2) {
    if (!m_proxy) return;
    m_shape->computeAABB(tempAABB1, transform1);
    m_shape->computeAABB(tempAABB2, transform2);
    // The stored box spans the shape at both transforms, so it covers the whole move between them.
    m_aabb.combine(tempAABB1, tempAABB2);
    // The centre's move from transform1 to transform2 goes to the broad phase along with the box.
    const PhysVec2 displacement = PhysMath::subtractVV(transform2.position, transform1.position);
    broadPhase.moveProxy(m_proxy, m_aabb, displacement);
}

collision::shapes::PhysMassData PhysFixture::getMassData() const {
    collision::shapes::PhysMassData massData;
    m_shape->computeMass(massData, m_density);
    return massData;
}

bool PhysFixture::rayCast(collision::PhysRayCastOutput& output, const collision::PhysRayCastInput& input) const {
    return m_shape->rayCast(output, input, m_body->getTransform());
}

bool PhysFixture::testPoint(const PhysVec2& p) const { return m_shape->testPoint(m_body->getTransform(), p); }

void PhysFixture::setSensor(bool flag) {
    // An unchanged flag skips the walk over the contacts.
    if (flag == m_isSensor) return;
    m_isSensor = flag;
    if (!m_body) return;
    for (auto* edge = m_body->getContactList(); edge; edge = edge->next) {
        contacts::PhysContact* c = edge->contact;
        PhysFixture* a = c->getFixtureA();
        PhysFixture* b = c->getFixtureB();
        // A contact is a sensor while either fixture is one, so clearing this flag leaves the
        // contact a sensor if the other fixture still is.
        if (a == this || b == this) c->setSensor(a->isSensor() || b->isSensor());
    }
}

void PhysFixture::setFilterData(const PhysFilterData& filter) {
    m_filter = filter.copy();
    if (!m_body) return;
    for (auto* edge = m_body->getContactList(); edge; edge = edge->next) {
        contacts::PhysContact* c = edge->contact;
        // Only contacts that involve this fixture are marked; other contacts on the same body keep
        // their state.
        if (c->getFixtureA() == this || c->getFixtureB() == this) c->flagForFiltering();
    }
}

}  // namespace physics::dynamics
