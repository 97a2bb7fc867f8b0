#pragma once
#include <memory>

#include "physics/dynamics/contacts/PhysContact.h"

namespace physics::dynamics::contacts {

// Polygon (fixture A) against circle (fixture B).
class PhysPolyAndCircleContact : public PhysContact {
public:
    static std::unique_ptr<PhysContact> create() { return std::make_unique<PhysPolyAndCircleContact>(); }
    // Asserts the polygon-circle order.
    void reset(PhysFixture* fixtureA, PhysFixture* fixtureB) override;
    void evaluate() override;
};

}  // namespace physics::dynamics::contacts
