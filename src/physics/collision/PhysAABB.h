#pragma once
#include "physics/collision/PhysRayCastInput.h"
#include "physics/collision/PhysRayCastOutput.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// Axis-aligned box given by its lower and upper corners.
class PhysAABB {
public:
    common::math::PhysVec2 lowerBound;
    common::math::PhysVec2 upperBound;

    // The union of the two boxes; either may be this box.
    void combine(const PhysAABB& aabb1, const PhysAABB& aabb2);
    // Boxes that only touch overlap.
    bool testOverlap(const PhysAABB& other) const {
        if (other.lowerBound.x - upperBound.x > 0) return false;
        if (other.lowerBound.y - upperBound.y > 0) return false;
        if (lowerBound.x - other.upperBound.x > 0) return false;
        if (lowerBound.y - other.upperBound.y > 0) return false;
        return true;
    }
    // Slab test against the ray's line. maxFraction is not read: callers
    // compare the fraction with their own limit, and a ray starting inside
    // reports a negative fraction.
    bool rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input) const;
    // Edges included.
    bool contains(const PhysAABB& aabb) const;
    common::math::PhysVec2 getExtents() const;
    common::math::PhysVec2 getCenter() const;
    bool isValid() const;
};

}  // namespace physics::collision
