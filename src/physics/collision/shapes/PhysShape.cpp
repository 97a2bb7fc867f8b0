#include "physics/collision/shapes/PhysShape.h"

#include "physics/common/PhysSettings.h"

namespace physics::collision::shapes {

using common::math::PhysTransform;
using common::math::PhysVec2;

PhysShape::PhysShape() : m_radius(common::PhysSettings::phys_linearSlop) {}

double PhysShape::computeSubmergedArea(const PhysVec2& normal, double offset, const PhysTransform& xf,
                                       PhysVec2& c) const {
    return 0;
}

void PhysShape::computeMass(PhysMassData& massData, double density) const {}

void PhysShape::computeAABB(PhysAABB& aabb, const PhysTransform& xf) const {}

bool PhysShape::rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input, const PhysTransform& transform) const {
    return false;
}

bool PhysShape::testPoint(const PhysTransform& xf, const PhysVec2& p) const { return false; }

void PhysShape::set(const PhysShape& other) { m_radius = other.m_radius; }

std::unique_ptr<PhysShape> PhysShape::copy() const { return nullptr; }

}  // namespace physics::collision::shapes
