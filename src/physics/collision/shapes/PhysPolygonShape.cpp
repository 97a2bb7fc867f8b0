/*
 * Builds and queries convex polygons held in two parallel vectors, of which only the first
 * m_vertexCount entries count; reserve grows both together and never shrinks them. The setters
 * fill vertices, outward edge normals and m_centroid, and the static factories wrap them. Mass,
 * centroid and inertia come from fanSums, and computeSubmergedArea falls back on computeMass for a
 * fully submerged polygon. Rays and points are tested in the local frame against each edge's
 * half-plane.
 */
#include "physics/collision/shapes/PhysPolygonShape.h"

#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"

namespace physics::collision::shapes {

using common::PhysSettings;
using common::math::PhysMat22;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

namespace {
constexpr double kInv3 = 0.3333333333333333;

// An enclosed area that a centroid or mass can be divided by.
bool hasArea(double area) { return PhysMath::abs(area) > PhysMath::MIN_VALUE; }
}  // namespace

PhysPolygonShape::PhysPolygonShape() { m_type = e_polygonShape; }

// Appends default vertex and normal pairs up to count. A smaller count leaves both vectors as they
// are, so entries beyond m_vertexCount may remain.
void PhysPolygonShape::reserve(int count) {
    for (int i = static_cast<int>(m_vertices.size()); i < count; ++i) {
        m_vertices.emplace_back();
        m_normals.emplace_back();
    }
}

void PhysPolygonShape::set(const PhysShape& other) {
    PhysShape::set(other);
    auto poly = dynamic_cast<const PhysPolygonShape*>(&other);
    // A non-polygon source copies only the base state, and so does copying from itself.
    if (!poly || poly == this) return;
    m_centroid.setV(poly->m_centroid);
    m_vertexCount = poly->m_vertexCount;
    reserve(m_vertexCount);
    for (int i = 0; i < m_vertexCount; ++i) {
        m_vertices[i].setV(poly->m_vertices[i]);
        m_normals[i].setV(poly->m_normals[i]);
    }
}

std::unique_ptr<PhysShape> PhysPolygonShape::copy() const {
    auto p = std::make_unique<PhysPolygonShape>();
    p->set(*this);
    return p;
}

// Counter-clockwise about the origin, and normal i faces out of the edge from vertex i to i + 1.
// For example, hx 1 and hy 2 give edge (-1, -2)-(1, -2) with normal (0, -1).
void PhysPolygonShape::setAsBox(double hx, double hy) {
    m_vertexCount = 4;
    reserve(4);
    m_vertices[0].set(-hx, -hy);
    m_vertices[1].set(hx, -hy);
    m_vertices[2].set(hx, hy);
    m_vertices[3].set(-hx, hy);
    m_normals[0].set(0, -1);
    m_normals[1].set(1, 0);
    m_normals[2].set(0, 1);
    m_normals[3].set(-1, 0);
    m_centroid.setZero();
}

void PhysPolygonShape::setAsOrientedBox(double hx, double hy, const PhysVec2& center, double angle) {
    setAsBox(hx, hy);
    PhysVec2 position = center;
    m_centroid.setV(position);
    PhysTransform xf(position, PhysMat22::fromAngle(angle));
    // Vertices are rotated and then moved to center; normals are only rotated.
    for (int i = 0; i < m_vertexCount; ++i) {
        m_vertices[i] = PhysMath::mulX(xf, m_vertices[i]);
        m_normals[i] = PhysMath::mulMV(xf.R, m_normals[i]);
    }
}

void PhysPolygonShape::setAsEdge(const PhysVec2& a, const PhysVec2& b) {
    PhysVec2 a0 = a, b0 = b;
    m_vertexCount = 2;
    reserve(2);
    m_vertices[0].setV(a0);
    m_vertices[1].setV(b0);
    m_centroid.set(0.5 * (a0.x + b0.x), 0.5 * (a0.y + b0.y));
    PhysVec2 e = PhysMath::subtractVV(b0, a0);
    // The two normals face opposite ways: a (0, 0) and b (2, 0) give (0, -1) and (0, 1).
    m_normals[0].set(e.y, -e.x);
    m_normals[0].normalize();
    m_normals[1].set(-m_normals[0].x, -m_normals[0].y);
}

void PhysPolygonShape::setAsVector(const std::vector<PhysVec2>& vertices, double vertexCount) {
    // vertexCount 0 means the whole vector; a fractional count is truncated.
    if (vertexCount == 0) vertexCount = static_cast<double>(vertices.size());
    PhysSettings::physAssert(vertexCount >= 2);
    PhysSettings::physAssert(vertexCount <= static_cast<double>(vertices.size()));
    int count = static_cast<int>(vertexCount);

    // Check the whole outline before touching the shape, so a refused
    // outline leaves the polygon as it was.
    for (int i = 0; i < count; ++i) {
        int i2 = i + 1 < count ? i + 1 : 0;
        PhysVec2 edge = PhysMath::subtractVVPooled(vertices[i2], vertices[i]);
        PhysSettings::physAssert(edge.lengthSquared() > PhysMath::MIN_VALUE);
    }
    // Two points have no area, so their midpoint is used; computeCentroid would assert on them.
    PhysVec2 centroid = count == 2 ? PhysVec2(0.5 * (vertices[0].x + vertices[1].x), 0.5 * (vertices[0].y + vertices[1].y))
                                   : computeCentroid(vertices, count);

    // vertices may be this polygon's own array: the count never exceeds its
    // length, so reserve does not move it.
    m_vertexCount = count;
    reserve(count);
    for (int i = 0; i < count; ++i) m_vertices[i].setV(vertices[i]);
    for (int i = 0; i < count; ++i) {
        int i2 = i + 1 < count ? i + 1 : 0;
        PhysVec2 edge = PhysMath::subtractVVPooled(m_vertices[i2], m_vertices[i]);
        // (y, -x) points outward for counter-clockwise outlines: edge (0, 0)-(1, 0) gets (0, -1).
        m_normals[i].set(edge.y, -edge.x);
        m_normals[i].normalize();
    }
    m_centroid = centroid;
}

void PhysPolygonShape::setAsArray(const std::vector<PhysVec2>& vertices, double vertexCount) {
    setAsVector(vertices, vertexCount);
}

std::unique_ptr<PhysPolygonShape> PhysPolygonShape::asArray(const std::vector<PhysVec2>& vertices, double vertexCount) {
    auto p = std::make_unique<PhysPolygonShape>();
    p->setAsArray(vertices, vertexCount);
    return p;
}

std::unique_ptr<PhysPolygonShape> PhysPolygonShape::asVector(const std::vector<PhysVec2>& vertices,
                                                             double vertexCount) {
    auto p = std::make_unique<PhysPolygonShape>();
    p->setAsVector(vertices, vertexCount);
    return p;
}

std::unique_ptr<PhysPolygonShape> PhysPolygonShape::asBox(double hx, double hy) {
    auto p = std::make_unique<PhysPolygonShape>();
    p->setAsBox(hx, hy);
    return p;
}

std::unique_ptr<PhysPolygonShape> PhysPolygonShape::asOrientedBox(double hx, double hy, const PhysVec2& center,
                                                                  double angle) {
    auto p = std::make_unique<PhysPolygonShape>();
    p->setAsOrientedBox(hx, hy, center, angle);
    return p;
}

std::unique_ptr<PhysPolygonShape> PhysPolygonShape::asEdge(const PhysVec2& a, const PhysVec2& b) {
    auto p = std::make_unique<PhysPolygonShape>();
    p->setAsEdge(a, b);
    return p;
}

namespace {
// Sums over the fan of triangles from the origin to each edge: signed area,
// area-weighted centroid and inertia about the origin (unit density).
struct FanSums {
    double area = 0;
    double cx = 0;
    double cy = 0;
    double I = 0;
};

FanSums fanSums(const std::vector<PhysVec2>& vs, int count) {
    FanSums s;
    for (int i = 0; i < count; ++i) {
        const PhysVec2& e1 = vs[i];
        const PhysVec2& e2 = i + 1 < count ? vs[i + 1] : vs[0];
        // D is twice the signed area of the triangle from the origin to the edge, so the outline
        // need not contain the origin, and counter-clockwise order makes the area positive. The
        // unit square from (0, 0) sums to area 1, centroid (0.5, 0.5) and I = 2/3 about the
        // origin. kInv3 * 0.25 is the 1/12 factor of the triangle's second-moment terms.
        double D = e1.x * e2.y - e1.y * e2.x;
        double t = 0.5 * D;
        s.area += t;
        s.cx += t * kInv3 * (e1.x + e2.x);
        s.cy += t * kInv3 * (e1.y + e2.y);
        double intx2 = kInv3 * 0.25 * (e1.x * e1.x + e2.x * e1.x + e2.x * e2.x);
        double inty2 = kInv3 * 0.25 * (e1.y * e1.y + e2.y * e1.y + e2.y * e2.y);
        s.I += D * (intx2 + inty2);
    }
    return s;
}
}  // namespace

PhysVec2 PhysPolygonShape::computeCentroid(const std::vector<PhysVec2>& vs, int count) {
    FanSums s = fanSums(vs, count);
    // An outline with no area fails the assertion instead of dividing by zero.
    PhysSettings::physAssert(hasArea(s.area));
    PhysVec2 c(s.cx, s.cy);
    c.multiply(1.0 / s.area);
    return c;
}

void PhysPolygonShape::computeMass(PhysMassData& massData, double density) const {
    // A two-vertex polygon is a massless segment centred at its midpoint.
    if (m_vertexCount == 2) {
        massData.center.set(0.5 * (m_vertices[0].x + m_vertices[1].x), 0.5 * (m_vertices[0].y + m_vertices[1].y));
        massData.mass = 0;
        massData.I = 0;
        return;
    }
    FanSums s = fanSums(m_vertices, m_vertexCount);
    PhysSettings::physAssert(hasArea(s.area));
    massData.mass = density * s.area;
    double inv = 1.0 / s.area;
    massData.center.set(s.cx * inv, s.cy * inv);
    massData.I = density * s.I;
}

void PhysPolygonShape::computeAABB(PhysAABB& aabb, const PhysTransform& xf) const {
    PhysSettings::physAssert(m_vertexCount > 0);
    PhysVec2 lower = PhysMath::mulX(xf, m_vertices[0]);
    PhysVec2 upper = lower;
    for (int i = 1; i < m_vertexCount; ++i) {
        PhysVec2 v = PhysMath::mulX(xf, m_vertices[i]);
        lower.x = PhysMath::min(lower.x, v.x);
        lower.y = PhysMath::min(lower.y, v.y);
        upper.x = PhysMath::max(upper.x, v.x);
        upper.y = PhysMath::max(upper.y, v.y);
    }
    // The box is widened on every side by the polygon's skin m_radius.
    aabb.lowerBound.set(lower.x - m_radius, lower.y - m_radius);
    aabb.upperBound.set(upper.x + m_radius, upper.y + m_radius);
}

bool PhysPolygonShape::rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input,
                               const PhysTransform& transform) const {
    // The ray is moved into the local frame so the stored vertices and normals need no
    // transforming; only the hit normal is rotated back.
    PhysVec2 p1 = PhysMath::mulXT(transform, input.p1);
    PhysVec2 p2 = PhysMath::mulXT(transform, input.p2);
    PhysVec2 d = PhysMath::subtractVV(p2, p1);
    double lower = 0;
    double upper = input.maxFraction;
    int index = -1;
    // Each face cuts the interval [lower, upper]. An entering face (denominator < 0) raises lower
    // and records its index, a leaving face lowers upper, and a parallel ray outside a face
    // misses. For a box of half-size 1 and a ray from (-3, 0) to (3, 0), face 3 gives lower 1/3
    // and face 1 gives upper 2/3, so the hit is at 1/3 with normal (-1, 0).
    for (int i = 0; i < m_vertexCount; ++i) {
        const PhysVec2& n = m_normals[i];
        const PhysVec2& v = m_vertices[i];
        double numerator = n.x * (v.x - p1.x) + n.y * (v.y - p1.y);
        double denominator = n.x * d.x + n.y * d.y;
        if (denominator == 0) {
            if (numerator < 0) return false;
        } else if (denominator < 0 && numerator < lower * denominator) {
            lower = numerator / denominator;
            index = i;
        } else if (denominator > 0 && numerator < upper * denominator) {
            upper = numerator / denominator;
        }
        if (upper < lower - PhysMath::MIN_VALUE) return false;
    }
    // No entering face means the ray starts inside or on the polygon, which reports no hit.
    if (index < 0) return false;
    output.fraction = lower;
    output.normal = PhysMath::mulMV(transform.R, m_normals[index]);
    return true;
}

bool PhysPolygonShape::testPoint(const PhysTransform& xf, const PhysVec2& p) const {
    PhysVec2 pLocal = PhysMath::mulXT(xf, p);
    for (int i = 0; i < m_vertexCount; ++i) {
        PhysVec2 d = PhysMath::subtractVV(pLocal, m_vertices[i]);
        // Points on an edge pass, since only a strictly positive distance rejects.
        if (PhysMath::dot(m_normals[i], d) > 0) return false;
    }
    return true;
}

int PhysPolygonShape::getSupport(const PhysVec2& d) const {
    PhysSettings::physAssert(m_vertexCount > 0);
    int best = 0;
    double bestValue = PhysMath::dot(m_vertices[0], d);
    for (int i = 1; i < m_vertexCount; ++i) {
        double value = PhysMath::dot(m_vertices[i], d);
        // The strict comparison keeps the first of equally far vertices.
        if (bestValue < value) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

const PhysVec2& PhysPolygonShape::getSupportVertex(const PhysVec2& d) const { return m_vertices[getSupport(d)]; }

double PhysPolygonShape::computeSubmergedArea(const PhysVec2& normal, double offset, const PhysTransform& xf,
                                              PhysVec2& c) const {
    // The plane is moved into the local frame; a vertex counts as submerged when it lies below the
    // plane by more than MIN_VALUE.
    PhysVec2 normalL = PhysMath::mulTMV(xf.R, normal, true);
    double offsetL = offset - PhysMath::dot(normal, xf.position);
    int count = m_vertexCount;

    std::vector<double> depths(count > 0 ? count : 0);
    int diveCount = 0;
    int intoIndex = -1;
    int outoIndex = -1;
    bool lastSubmerged = false;
    for (int i = 0; i < count; ++i) {
        depths[i] = PhysMath::dot(normalL, m_vertices[i]) - offsetL;
        bool isSubmerged = depths[i] < -PhysMath::MIN_VALUE;
        // intoIndex and outoIndex name the vertex before the edge on which the outline enters and
        // leaves the submerged side. The closing edge, from the last vertex to the first, is not
        // checked here.
        if (i > 0) {
            if (isSubmerged && !lastSubmerged) {
                intoIndex = i - 1;
                ++diveCount;
            } else if (!isSubmerged && lastSubmerged) {
                outoIndex = i - 1;
                ++diveCount;
            }
        }
        lastSubmerged = isSubmerged;
    }

    // No crossing means all vertices are on one side. None submerged gives 0; all submerged gives
    // the full area, as the mass at density 1, and its centroid.
    if (diveCount == 0) {
        if (!lastSubmerged) return 0;
        PhysMassData md;
        computeMass(md, 1);
        c.setV(PhysMath::mulX(xf, md.center));
        return md.mass;
    }
    if (diveCount == 1) {
        // The crossing over the closing edge was not counted.
        if (intoIndex == -1) {
            intoIndex = count - 1;
        } else {
            outoIndex = count - 1;
        }
    }

    int intoIndex2 = (intoIndex + 1) % count;
    int outoIndex2 = (outoIndex + 1) % count;
    // Lambda is where the depth reaches zero along the crossing edge; depths -1 and 1 give 0.5,
    // the edge's midpoint.
    double intoLambda = (0 - depths[intoIndex]) / (depths[intoIndex2] - depths[intoIndex]);
    double outoLambda = (0 - depths[outoIndex]) / (depths[outoIndex2] - depths[outoIndex]);
    const PhysVec2& vi = m_vertices[intoIndex];
    const PhysVec2& vi2 = m_vertices[intoIndex2];
    const PhysVec2& vo = m_vertices[outoIndex];
    const PhysVec2& vo2 = m_vertices[outoIndex2];
    PhysVec2 intoVec(vi.x * (1 - intoLambda) + vi2.x * intoLambda, vi.y * (1 - intoLambda) + vi2.y * intoLambda);
    PhysVec2 outoVec(vo.x * (1 - outoLambda) + vo2.x * outoLambda, vo.y * (1 - outoLambda) + vo2.y * outoLambda);

    double area = 0;
    PhysVec2 center;
    PhysVec2 p2 = m_vertices[intoIndex2];
    int i = intoIndex2;
    // Fans triangles from intoVec over the submerged vertices to outoVec. For the box (-1, -1) to
    // (1, 1) under normal (0, 1) and offset 0, the crossings are (-1, 0) and (1, 0). Two triangles
    // of area 1 give 2, and the centroid is (0, -0.5).
    while (i != outoIndex2) {
        i = (i + 1) % count;
        PhysVec2 p3 = i == outoIndex2 ? outoVec : m_vertices[i];
        double t = 0.5 * ((p2.x - intoVec.x) * (p3.y - intoVec.y) - (p2.y - intoVec.y) * (p3.x - intoVec.x));
        area += t;
        center.x += t * (intoVec.x + p2.x + p3.x) / 3;
        center.y += t * (intoVec.y + p2.y + p3.y) / 3;
        p2 = p3;
    }
    center.multiply(1.0 / area);
    c.setV(PhysMath::mulX(xf, center));
    return area;
}

void PhysPolygonShape::computeOBB(PhysOBB& obb, const std::vector<PhysVec2>& vs, int count) {
    PhysSettings::physAssert(count <= static_cast<int>(vs.size()));
    // A non-positive count leaves obb unchanged.
    if (count <= 0) return;
    // The copy repeats the first point at the end so the last edge closes the outline.
    std::vector<PhysVec2> p(vs.begin(), vs.begin() + count);
    p.push_back(p[0]);
    double minArea = PhysMath::MAX_VALUE;
    // Each edge in turn sets the box's x axis. Every point is projected onto that axis and its
    // perpendicular, and the extents give the box's area. The first edge always wins, since
    // minArea starts at MAX_VALUE.
    for (int i = 1; i <= count; ++i) {
        const PhysVec2 root = p[i - 1];
        PhysVec2 ux = PhysMath::subtractVV(p[i], root);
        double length = std::sqrt(ux.lengthSquared());
        ux.set(ux.x / length, ux.y / length);
        PhysVec2 uy(-ux.y, ux.x);
        PhysVec2 lower(PhysMath::MAX_VALUE, PhysMath::MAX_VALUE);
        PhysVec2 upper(-PhysMath::MAX_VALUE, -PhysMath::MAX_VALUE);
        for (int j = 0; j < count; ++j) {
            PhysVec2 d = PhysMath::subtractVV(p[j], root);
            PhysVec2 r(PhysMath::dot(ux, d), PhysMath::dot(uy, d));
            if (r.x < lower.x) lower.x = r.x;
            if (r.y < lower.y) lower.y = r.y;
            if (r.x > upper.x) upper.x = r.x;
            if (r.y > upper.y) upper.y = r.y;
        }
        double area = (upper.x - lower.x) * (upper.y - lower.y);
        // A later edge must beat the best by more than 5 %.
        if (area < 0.95 * minArea) {
            minArea = area;
            obb.R.col1.setV(ux);
            obb.R.col2.setV(uy);
            PhysVec2 center(0.5 * (lower.x + upper.x), 0.5 * (lower.y + upper.y));
            // The box centre is found in the edge's frame, then rotated back and offset by root
            // into the outline's frame.
            PhysVec2 rc = PhysMath::mulMV(obb.R, center);
            obb.center.set(root.x + rc.x, root.y + rc.y);
            obb.extents.set(0.5 * (upper.x - lower.x), 0.5 * (upper.y - lower.y));
        }
    }
}

}  // namespace physics::collision::shapes
