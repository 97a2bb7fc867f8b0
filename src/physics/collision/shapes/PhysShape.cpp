/*
 * Base defaults for shapes with no geometry of their own, plus one overlap test shared by every
 * kind of shape. testOverlap wraps both shapes in distance proxies and asks the distance routine
 * for the gap between them with radii applied. That gives one answer for every pair of shape kinds
 * without a test per pair.
 */
#include "physics/collision/shapes/PhysShape.h"

#include "physics/collision/PhysDistance.h"
#include "physics/common/PhysSettings.h"

namespace physics::collision::shapes {

using common::math::PhysTransform;
using common::math::PhysVec2;

// Every shape starts with a skin radius of phys_linearSlop.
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

// Copies only the radius; this shape's m_type is left as it was.
void PhysShape::set(const PhysShape& other) { m_radius = other.m_radius; }

std::unique_ptr<PhysShape> PhysShape::copy() const { return nullptr; }

bool PhysShape::testOverlap(const PhysShape& shape1, const PhysTransform& transform1, const PhysShape& shape2,
                            const PhysTransform& transform2) {
    PhysDistanceProxy proxyA;
    PhysDistanceProxy proxyB;
    proxyA.set(shape1);
    proxyB.set(shape2);
    PhysDistanceInput input;
    input.proxyA = &proxyA;
    input.proxyB = &proxyB;
    // The input points at these locals and the caller's transforms, which is enough because the
    // input is used only during the distance call below.
    input.transformA = &transform1;
    input.transformB = &transform2;
    input.useRadii = true;
    // A fresh cache on each call, so no earlier simplex seeds the search.
    PhysSimplexCache cache;
    PhysDistanceOutput output;
    PhysDistance::distance(output, cache, input);
    // With radii counted, skins that touch or cross give a distance at or near zero, which passes;
    // any real gap fails.
    return output.distance < 2.2250738585072014e-307;
}

}  // namespace physics::collision::shapes
