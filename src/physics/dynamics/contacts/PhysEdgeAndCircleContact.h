#pragma once
#include <memory>

#include "physics/collision/PhysManifold.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/dynamics/contacts/PhysContact.h"

namespace physics::dynamics::contacts {

// Edge (fixture A) against circle (fixture B). A circle near an end whose
// centre lies within the neighbouring segment's span is left to that
// segment's own contact.
class PhysEdgeAndCircleContact : public PhysContact {
public:
    static std::unique_ptr<PhysContact> create() { return std::make_unique<PhysEdgeAndCircleContact>(); }
    void evaluate() override;
    static void physCollideEdgeAndCircle(collision::PhysManifold& manifold,
                                         const collision::shapes::PhysEdgeShape& edge,
                                         const common::math::PhysTransform& xfEdge,
                                         const collision::shapes::PhysCircleShape& circle,
                                         const common::math::PhysTransform& xfCircle);
};

}  // namespace physics::dynamics::contacts
