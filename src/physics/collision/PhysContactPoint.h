/*
 * Plain record of one contact point; the shape pointers default to null. Copying the record copies
 * id through PhysContactID's copy constructor, which carries the packed key only.
 */
#pragma once
#include "physics/collision/PhysContactID.h"
#include "physics/collision/shapes/PhysShape.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// A report record describing one contact point.
class PhysContactPoint {
public:
    const shapes::PhysShape* shape1 = nullptr;
    const shapes::PhysShape* shape2 = nullptr;
    common::math::PhysVec2 position;
    common::math::PhysVec2 velocity;
    common::math::PhysVec2 normal;
    double separation = 0;
    double friction = 0;
    double restitution = 0;
    PhysContactID id;
};

}  // namespace physics::collision
