#pragma once
#include "physics/collision/PhysManifold.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// A manifold in world space: the normal from shape A towards shape B and
// the points midway between the two surfaces. Only the first m_pointCount
// points count; the others read (0, 0).
class PhysWorldManifold {
public:
    common::math::PhysVec2 m_normal;
    common::math::PhysVec2 m_points[common::PhysSettings::phys_maxManifoldPoints];
    int m_pointCount = 0;

    // A manifold without points clears the normal and the points.
    void initialize(const PhysManifold& manifold, const common::math::PhysTransform& xfA, double radiusA,
                    const common::math::PhysTransform& xfB, double radiusB);
    // The mean of the valid points; (0, 0) when there is none.
    common::math::PhysVec2 getPoint() const;
    void reset();
};

}  // namespace physics::collision
