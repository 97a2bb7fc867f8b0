/*
 * Maps each unordered pair of shape types to one register holding its contact creator, the shape
 * type that must be fixture A, and a pool of ended contacts. create pops a pooled contact or makes
 * a new one, then resets it with the fixtures in the kind's order; destroy pushes it back onto the
 * pool. Every contact ever made stays owned by m_contacts for the factory's life.
 */
#include "physics/dynamics/contacts/PhysContactFactory.h"

#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/contacts/PhysCircleContact.h"
#include "physics/dynamics/contacts/PhysEdgeAndCircleContact.h"
#include "physics/dynamics/contacts/PhysPolyAndCircleContact.h"
#include "physics/dynamics/contacts/PhysPolyAndEdgeContact.h"
#include "physics/dynamics/contacts/PhysPolygonContact.h"

namespace physics::dynamics::contacts {

using collision::shapes::PhysShape;

PhysContactFactory::PhysContactFactory() {
    // Only the upper triangle takes fresh entries, and [i][j] and [j][i] share one, so three types
    // would give six registers.
    int next = 0;
    for (int i = 0; i < typeCount; ++i) {
        for (int j = i; j < typeCount; ++j) {
            m_registers[i][j] = &m_registerStore[next];
            m_registers[j][i] = &m_registerStore[next];
            ++next;
        }
    }
    addType(&PhysCircleContact::create, PhysShape::e_circleShape, PhysShape::e_circleShape);
    addType(&PhysPolyAndCircleContact::create, PhysShape::e_polygonShape, PhysShape::e_circleShape);
    addType(&PhysPolygonContact::create, PhysShape::e_polygonShape, PhysShape::e_polygonShape);
    addType(&PhysEdgeAndCircleContact::create, PhysShape::e_edgeShape, PhysShape::e_circleShape);
    addType(&PhysPolyAndEdgeContact::create, PhysShape::e_polygonShape, PhysShape::e_edgeShape);
}

PhysContactFactory::~PhysContactFactory() = default;

PhysContactRegister* PhysContactFactory::getRegister(int type1, int type2) {
    if (type1 < 0 || type1 >= typeCount || type2 < 0 || type2 >= typeCount) return nullptr;
    return m_registers[type1][type2];
}

void PhysContactFactory::addType(PhysContactRegister::CreateFcn createFcn, int type1, int type2) {
    PhysContactRegister* reg = getRegister(type1, type2);
    if (!reg) return;
    reg->createFcn = createFcn;
    // Records which type the kind expects as fixture A.
    reg->primary = type1;
}

PhysContact* PhysContactFactory::create(PhysFixture* fixtureA, PhysFixture* fixtureB) {
    const int type1 = fixtureA->getType();
    const int type2 = fixtureB->getType();
    PhysContactRegister* reg = getRegister(type1, type2);
    if (!reg) return nullptr;
    PhysContact* c = reg->pool;
    if (c) {
        reg->pool = c->m_next;
        --reg->poolCount;
    } else {
        // Pairs that no addType registered, such as edge against edge, get no contact.
        if (!reg->createFcn) return nullptr;
        m_contacts.push_back(reg->createFcn());
        c = m_contacts.back().get();
    }
    // A circle on A and a polygon on B finds primary polygon and is reset as (B, A); equal types
    // never swap.
    if (reg->primary == type1) {
        c->reset(fixtureA, fixtureB);
    } else {
        c->reset(fixtureB, fixtureA);
    }
    return c;
}

void PhysContactFactory::destroy(PhysContact* contact) {
    if (contact->m_manifold->m_pointCount > 0) {
        contact->m_fixtureA->getBody()->setAwake(true);
        contact->m_fixtureB->getBody()->setAwake(true);
    }
    // The symmetric table gives the same register whatever order reset chose; m_next is reused as
    // the pool link.
    PhysContactRegister* reg = getRegister(contact->m_fixtureA->getType(), contact->m_fixtureB->getType());
    ++reg->poolCount;
    contact->m_next = reg->pool;
    reg->pool = contact;
}

}  // namespace physics::dynamics::contacts
