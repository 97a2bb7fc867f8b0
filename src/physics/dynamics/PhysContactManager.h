#pragma once
#include <memory>

#include "physics/collision/IBroadPhase.h"
#include "physics/dynamics/PhysContactPairs.h"
#include "physics/dynamics/contacts/PhysContactFactory.h"

namespace physics::dynamics {

class PhysWorld;
class PhysContactFilter;
class PhysContactListener;
namespace contacts {
class PhysContact;
}

// Keeps the world's contacts in step with the broad phase: creates contacts
// for new overlapping pairs that pass the filters, updates them every step,
// and ends those whose pair stopped overlapping or no longer passes.
class PhysContactManager {
public:
    contacts::PhysContactFactory m_contactFactory;
    PhysContactListener* m_contactListener;
    PhysContactFilter* m_contactFilter;
    std::unique_ptr<collision::IBroadPhase> m_broadPhase;
    PhysWorld* m_world = nullptr;

    PhysContactManager();
    ~PhysContactManager();
    PhysContactManager(const PhysContactManager&) = delete;
    PhysContactManager& operator=(const PhysContactManager&) = delete;

    // The broad phase's pair callback: both arguments are fixtures.
    void addPair(void* proxyUserDataA, void* proxyUserDataB);
    void findNewContacts();
    void destroy(contacts::PhysContact* c);
    void collide();

private:
    PhysContactPairs m_pairs;
};

}  // namespace physics::dynamics
