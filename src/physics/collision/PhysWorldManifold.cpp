/*
 * Averages the first m_pointCount world points; a manifold without points returns the origin
 * instead of dividing by zero.
 */
#include "physics/collision/PhysWorldManifold.h"

#include "physics/common/math/PhysMath.h"

namespace physics::collision {

using common::math::PhysMath;
using common::math::PhysVec2;

PhysVec2 PhysWorldManifold::getPoint() const {
    if (m_pointCount == 0) return PhysVec2();
    PhysVec2 sum;
    for (int i = 0; i < m_pointCount; ++i) sum.add(m_points[i]);
    sum.multiply(1.0 / m_pointCount);
    return sum;
}

}  // namespace physics::collision
