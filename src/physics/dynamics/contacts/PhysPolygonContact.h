/*
 * Declares the polygon-against-polygon contact, created through a factory that returns it as an
 * owned PhysContact.
 */
#pragma once
#include <memory>

#include "physics/dynamics/contacts/PhysContact.h"

namespace physics::dynamics::contacts {

// Polygon against polygon.
class PhysPolygonContact : public PhysContact {
public:
    static std::unique_ptr<PhysContact> create() { return std::make_unique<PhysPolygonContact>(); }
    void evaluate() override;
};

}  // namespace physics::dynamics::contacts
