#pragma once
#include <memory>
#include <vector>

#include "physics/collision/shapes/PhysShape.h"
#include "physics/dynamics/contacts/PhysContactRegister.h"

namespace physics::dynamics {
class PhysFixture;
}

namespace physics::dynamics::contacts {

// Picks the contact kind by the two shape types, orders the pair the way the
// kind expects, and pools ended contacts per kind. Owns every contact it made.
class PhysContactFactory {
public:
    static constexpr int typeCount = collision::shapes::PhysShape::e_shapeTypeCount;

    PhysContactFactory();
    PhysContactFactory(const PhysContactFactory&) = delete;
    PhysContactFactory& operator=(const PhysContactFactory&) = delete;
    ~PhysContactFactory();

    // A reset contact of the pair's kind; null when no kind handles the pair.
    PhysContact* create(PhysFixture* fixtureA, PhysFixture* fixtureB);
    // Wakes the bodies of a contact with points and pools it.
    void destroy(PhysContact* contact);
    void addType(PhysContactRegister::CreateFcn createFcn, int type1, int type2);
    // The shared register of the pair of types; null for an unknown type.
    PhysContactRegister* getRegister(int type1, int type2);

private:
    PhysContactRegister m_registerStore[typeCount * (typeCount + 1) / 2];
    PhysContactRegister* m_registers[typeCount][typeCount] = {};
    std::vector<std::unique_ptr<PhysContact>> m_contacts;
};

}  // namespace physics::dynamics::contacts
