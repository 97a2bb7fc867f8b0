#pragma once
#include "physics/collision/PhysManifold.h"
#include "physics/collision/PhysTOIInput.h"
#include "physics/collision/PhysWorldManifold.h"
#include "physics/common/math/PhysSweep.h"
#include "physics/dynamics/contacts/PhysContactEdge.h"

namespace physics::dynamics {
class PhysFixture;
class PhysContactListener;
}  // namespace physics::dynamics

namespace physics::dynamics::contacts {

// One pair of fixtures on two bodies whose broad-phase boxes overlap: the
// current and previous manifold, the links into the world's and both bodies'
// contact lists, and flags. The kinds differ in the routine that fills the
// manifold. Contacts are pooled and reused by the contact factory.
class PhysContact {
public:
    static constexpr int e_sensorFlag = 1;
    static constexpr int e_continuousFlag = 2;
    static constexpr int e_islandFlag = 4;
    static constexpr int e_toiFlag = 8;
    static constexpr int e_touchingFlag = 16;
    static constexpr int e_enabledFlag = 32;
    static constexpr int e_filterFlag = 64;

    // Given by the contact listener when the contact begins touching.
    int key = 0;
    // Whether the listener recorded a begin that no end has undone yet.
    bool m_begun = false;
    double m_toi = 0;
    collision::PhysManifold* m_oldManifold = &m_manifolds[1];
    collision::PhysManifold* m_manifold = &m_manifolds[0];
    PhysFixture* m_fixtureB = nullptr;
    PhysFixture* m_fixtureA = nullptr;
    PhysContactEdge m_nodeB;
    PhysContactEdge m_nodeA;
    PhysContact* m_next = nullptr;
    PhysContact* m_prev = nullptr;
    int m_flags = 0;

    PhysContact() = default;
    PhysContact(const PhysContact&) = delete;
    PhysContact& operator=(const PhysContact&) = delete;
    virtual ~PhysContact() = default;

    // Prepares the contact for a new pair, already ordered for the kind.
    virtual void reset(PhysFixture* fixtureA, PhysFixture* fixtureB);
    // Fills m_manifold for the bodies' current transforms.
    virtual void evaluate() {}
    // The once-per-step narrow-phase update; reports begin, end and pre-solve.
    void update(PhysContactListener& listener);
    double computeTOI(common::math::PhysSweep& sweepA, common::math::PhysSweep& sweepB);
    void getWorldManifold(collision::PhysWorldManifold& worldManifold) const;

    collision::PhysManifold* getManifold() const { return m_manifold; }
    PhysFixture* getFixtureA() const { return m_fixtureA; }
    PhysFixture* getFixtureB() const { return m_fixtureB; }
    PhysContact* getNext() const { return m_next; }
    bool isTouching() const { return (m_flags & e_touchingFlag) != 0; }
    bool isSensor() const { return (m_flags & e_sensorFlag) != 0; }
    bool isEnabled() const { return (m_flags & e_enabledFlag) != 0; }
    bool isContinuous() const { return (m_flags & e_continuousFlag) != 0; }
    void setSensor(bool flag) { setFlag(e_sensorFlag, flag); }
    void setEnabled(bool flag) { setFlag(e_enabledFlag, flag); }
    void flagForFiltering() { m_flags |= e_filterFlag; }
    void setFlag(int flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

private:
    collision::PhysManifold m_manifolds[2];
    // Whether either body is not dynamic or is a bullet.
    bool needsContinuous() const;
};

}  // namespace physics::dynamics::contacts
