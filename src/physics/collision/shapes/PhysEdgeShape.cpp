/*
 * Builds and queries a one-sided segment. The constructor derives direction, normal and core
 * vertices inset by phys_toiSlop. setPrevEdge and setNextEdge replace a core end and corner
 * direction with values from a neighbour, and support and getFirstVertex read only those core
 * vertices. The area, mass, box, ray and copy methods work on the true ends m_v1 and m_v2.
 */
#include "physics/collision/shapes/PhysEdgeShape.h"

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"

namespace physics::collision::shapes {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

PhysEdgeShape::PhysEdgeShape(const PhysVec2& a, const PhysVec2& b) : m_v1(a), m_v2(b) {
    m_type = e_edgeShape;
    m_direction.set(m_v2.x - m_v1.x, m_v2.y - m_v1.y);
    m_length = m_direction.normalize();
    // The normal is the direction turned clockwise: a = (0, 0) and b = (2, 0) give direction (1,
    // 0) and normal (0, -1).
    m_normal.set(m_direction.y, -m_direction.x);
    // Each end moved inward along the edge and behind its face.
    const double t = PhysSettings::phys_toiSlop;
    // For that edge the cores are (t, t) and (2 - t, t), both on the side away from the normal.
    m_coreV1.set(-t * (m_normal.x - m_direction.x) + m_v1.x, -t * (m_normal.y - m_direction.y) + m_v1.y);
    m_coreV2.set(-t * (m_direction.x + m_normal.x) + m_v2.x, -t * (m_direction.y + m_normal.y) + m_v2.y);
    m_cornerDir1 = m_normal;
    m_cornerDir2.set(-m_normal.x, -m_normal.y);
}

double PhysEdgeShape::computeSubmergedArea(const PhysVec2& normal, double offset, const PhysTransform& xf,
                                           PhysVec2& c) const {
    PhysVec2 s(normal.x * offset, normal.y * offset);
    PhysVec2 p = PhysMath::mulX(xf, m_v1, true);
    PhysVec2 q = PhysMath::mulX(xf, m_v2, true);
    double dp = PhysMath::dot(normal, p) - offset;
    double dq = PhysMath::dot(normal, q) - offset;
    // dp and dq are heights above the plane. An end above it slides to the crossing, where the
    // weights make the height zero. The triangle from the plane point s to the two ends then gives
    // a signed area and its centroid.
    if (dp > 0) {
        if (dq > 0) return 0;
        double wp = -dq / (dp - dq);
        double wq = dp / (dp - dq);
        p.set(wp * p.x + wq * q.x, wp * p.y + wq * q.y);
    } else if (dq > 0) {
        double wp = -dq / (dp - dq);
        double wq = dp / (dp - dq);
        q.set(wp * p.x + wq * q.x, wp * p.y + wq * q.y);
    }
    c.set((s.x + p.x + q.x) / 3, (s.y + p.y + q.y) / 3);
    return 0.5 * ((p.x - s.x) * (q.y - s.y) - (p.y - s.y) * (q.x - s.x));
}

void PhysEdgeShape::computeMass(PhysMassData& massData, double density) const {
    massData.mass = 0;
    massData.center.setV(m_v1);
    massData.I = 0;
}

void PhysEdgeShape::computeAABB(PhysAABB& aabb, const PhysTransform& xf) const {
    PhysVec2 v1 = PhysMath::mulX(xf, m_v1);
    PhysVec2 v2 = PhysMath::mulX(xf, m_v2);
    aabb.lowerBound = PhysMath::minV(v1, v2);
    aabb.upperBound = PhysMath::maxV(v1, v2);
}

bool PhysEdgeShape::rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input,
                            const PhysTransform& transform) const {
    PhysVec2 r = PhysMath::subtractVV(input.p2, input.p1);
    PhysVec2 w1 = PhysMath::mulX(transform, m_v1);
    PhysVec2 w2 = PhysMath::mulX(transform, m_v2);
    PhysVec2 n(w2.y - w1.y, -(w2.x - w1.x));
    const double k = 2.2250738585072014e-306;
    // n is the edge turned clockwise and left unnormalized. For edge (0, 0)-(2, 0) and a ray from
    // (1, -1) to (1, 1): n is (0, -2), denom 4, a 2, fraction 0.5, and mu2/denom = 0.5 puts the
    // hit halfway along the edge.
    double denom = -PhysMath::dot(r, n);
    // Rays along the edge or from its back never hit.
    if (!(denom > k)) return false;
    PhysVec2 b = PhysMath::subtractVV(input.p1, w1);
    double a = PhysMath::dot(b, n);
    if (!(0 <= a && a <= input.maxFraction * denom)) return false;
    double mu2 = -r.x * b.y + r.y * b.x;
    if (!(-k * denom <= mu2 && mu2 <= denom)) return false;
    output.fraction = a / denom;
    n.normalize();
    output.normal.setV(n);
    return true;
}

std::unique_ptr<PhysShape> PhysEdgeShape::copy() const {
    auto e = std::make_unique<PhysEdgeShape>(m_v1, m_v2);
    // The constructor recomputes the core vertices and corner directions, so values set by
    // setPrevEdge or setNextEdge revert to its defaults.
    e->PhysShape::set(*this);
    e->m_v0.setV(m_v0);
    e->m_v3.setV(m_v3);
    e->m_hasVertex0 = m_hasVertex0;
    e->m_hasVertex3 = m_hasVertex3;
    return e;
}

void PhysEdgeShape::setNextEdge(PhysEdgeShape* edge, const PhysVec2& core, const PhysVec2& cornerDir, bool convex) {
    m_nextEdge = edge;
    m_coreV2 = core;
    m_cornerDir2 = cornerDir;
    m_cornerConvex2 = convex;
}

void PhysEdgeShape::setPrevEdge(PhysEdgeShape* edge, const PhysVec2& core, const PhysVec2& cornerDir, bool convex) {
    m_prevEdge = edge;
    m_coreV1 = core;
    m_cornerDir1 = cornerDir;
    m_cornerConvex1 = convex;
}

const PhysVec2& PhysEdgeShape::support(const PhysTransform& xf, double dX, double dY) {
    PhysVec2 w1 = PhysMath::mulX(xf, m_coreV1);
    PhysVec2 w2 = PhysMath::mulX(xf, m_coreV2);
    // Ties go to the second core vertex.
    if (w1.x * dX + w1.y * dY > w2.x * dX + w2.y * dY) {
        s_supportVec.setV(w1);
    } else {
        s_supportVec.setV(w2);
    }
    return s_supportVec;
}

PhysVec2 PhysEdgeShape::getFirstVertex(const PhysTransform& xf) const { return PhysMath::mulX(xf, m_coreV1); }

}  // namespace physics::collision::shapes
