/*
 * A contact kind for two circles; create makes a fresh one for the factory, and evaluate is
 * overridden.
 */
#pragma once
#include <memory>

#include "physics/dynamics/contacts/PhysContact.h"

namespace physics::dynamics::contacts {

// Circle against circle.
class PhysCircleContact : public PhysContact {
public:
    static std::unique_ptr<PhysContact> create() { return std::make_unique<PhysCircleContact>(); }
    void evaluate() override;
};

}  // namespace physics::dynamics::contacts
