/*
 * Implements the circle's geometric queries: mass about the local origin, a world box, ray and
 * point tests, the area below a plane, and copies. Each query first moves the centre m_p into the
 * given frame.
 */
#include "physics/collision/shapes/PhysCircleShape.h"

#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"

namespace physics::collision::shapes {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

PhysCircleShape::PhysCircleShape(double radius) {
    m_radius = radius;
    m_type = e_circleShape;
}

double PhysCircleShape::computeSubmergedArea(const PhysVec2& normal, double offset, const PhysTransform& xf,
                                             PhysVec2& c) const {
    PhysVec2 p = PhysMath::mulX(xf, m_p, true);
    double r = m_radius;
    // l is how far the plane lies past the centre along normal. The side where n·x is below offset
    // counts as submerged, so l > r covers the whole disc and l < -r none of it.
    double l = offset - PhysMath::dot(normal, p);
    if (l < PhysMath::MIN_VALUE - r) return 0;
    const double pi = 3.141592653589793;
    if (l > r) {
        c.setV(p);
        return r * pi * r;
    }
    double r2 = r * r;
    double q = r2 - l * l;
    // Circular segment area: at l = 0 it is r²·π/2, and com = -4r/(3π), the half-disc centroid
    // measured against normal.
    double area = r2 * (std::asin(l / r) + pi * 0.5) + l * std::sqrt(q);
    double com = -0.6666666666666666 * std::pow(q, 1.5) / area;
    c.x = p.x + normal.x * com;
    c.y = p.y + normal.y * com;
    return area;
}

void PhysCircleShape::computeMass(PhysMassData& massData, double density) const {
    double r = m_radius;
    massData.mass = PhysSettings::phys_pi * density * r * r;
    massData.center.setV(m_p);
    // Parallel-axis inertia about the local origin: r = 1, density 1 and m_p = (2, 0) give mass π
    // and I = 4.5π.
    massData.I = massData.mass * ((m_p.x * m_p.x + m_p.y * m_p.y) + r * 0.5 * r);
}

void PhysCircleShape::computeAABB(PhysAABB& aabb, const PhysTransform& xf) const {
    PhysVec2 c = PhysMath::mulX(xf, m_p);
    aabb.lowerBound.set(c.x - m_radius, c.y - m_radius);
    aabb.upperBound.set(c.x + m_radius, c.y + m_radius);
}

bool PhysCircleShape::rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input,
                              const PhysTransform& transform) const {
    PhysVec2 center = PhysMath::mulX(transform, m_p);
    PhysVec2 s = PhysMath::subtractVV(input.p1, center);
    double b = PhysMath::dot(s, s) - m_radius * m_radius;
    PhysVec2 d = PhysMath::subtractVV(input.p2, input.p1);
    double k = PhysMath::dot(s, d);
    double rr = PhysMath::dot(d, d);
    // sigma is a quarter of the discriminant of |s + t·d|² = r², and a is rr times the nearer
    // root, checked against maxFraction before dividing. For p1 (-2, 0), p2 (2, 0) and a unit
    // circle at the origin: b 3, k -8, rr 16, sigma 16, a 4, fraction 0.25, normal (-1, 0).
    double sigma = k * k - rr * b;
    if (sigma < 0 || rr < PhysMath::MIN_VALUE) return false;
    double a = -(k + std::sqrt(sigma));
    if (a >= 0 && a <= input.maxFraction * rr) {
        a /= rr;
        output.fraction = a;
        output.normal.set(s.x + a * d.x, s.y + a * d.y);
        output.normal.normalize();
        return true;
    }
    return false;
}

bool PhysCircleShape::testPoint(const PhysTransform& xf, const PhysVec2& p) const {
    PhysVec2 d = PhysMath::subtractVV(p, PhysMath::mulX(xf, m_p));
    return PhysMath::dot(d, d) <= m_radius * m_radius;
}

void PhysCircleShape::set(const PhysShape& other) {
    PhysShape::set(other);
    if (auto circle = dynamic_cast<const PhysCircleShape*>(&other)) m_p.setV(circle->m_p);
}

std::unique_ptr<PhysShape> PhysCircleShape::copy() const {
    auto c = std::make_unique<PhysCircleShape>();
    c->set(*this);
    return c;
}

}  // namespace physics::collision::shapes
