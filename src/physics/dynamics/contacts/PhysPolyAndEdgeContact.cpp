/*
 * Builds the contact manifold between an edge (fixture A) and a polygon (fixture B). The collider
 * first brings the polygon into the edge's frame. It then uses the neighbouring vertices v0 and
 * v3, when present, to pick the side of the edge that faces the polygon and to bound which contact
 * normals are allowed. The reference face is chosen by separation, with a bias toward the edge.
 * The incident segment is clipped to the reference face's side planes, and the points within the
 * radius become manifold points. All working values live in the one file-level Scratch, which each
 * call overwrites and the helpers read.
 */
#include "physics/dynamics/contacts/PhysPolyAndEdgeContact.h"

#include <vector>

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"

namespace physics::dynamics::contacts {

using collision::PhysContactID;
using collision::PhysManifold;
using collision::shapes::PhysEdgeShape;
using collision::shapes::PhysPolygonShape;
using collision::shapes::PhysShape;
using common::PhysSettings;
using common::math::PhysMat22;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

namespace {

// Which shape owns a candidate axis: EDGE_A the edge, EDGE_B a polygon face, UNKNOWN while no
// polygon face has qualified.
enum class AxisType { UNKNOWN, EDGE_A, EDGE_B };

// index is a polygon face for EDGE_B; for EDGE_A it is 0 on the front side and 1 on the back.
struct EPAxis {
    AxisType type = AxisType::UNKNOWN;
    int index = 0;
    double separation = 0;
};

// The face clipped against. With normal = (e.y, -e.x) for a unit direction e from v1 to v2,
// sideNormal1 comes out as -e and sideNormal2 as e, so the two side planes keep exactly the span
// between v1 and v2.
struct ReferenceFace {
    int i1 = 0, i2 = 0;
    PhysVec2 v1, v2, normal, sideNormal1, sideNormal2;
    double sideOffset1 = 0, sideOffset2 = 0;
};

// The polygon in the edge's frame; grows to the largest polygon seen.
struct TempPolygon {
    std::vector<PhysVec2> vertices;
    std::vector<PhysVec2> normals;
    int count = 0;
    void resize(int n) {
        // Storage only grows and is reused across calls; entries past count may hold an earlier,
        // larger polygon and no loop reads them.
        if (static_cast<int>(vertices.size()) < n) {
            vertices.resize(n);
            normals.resize(n);
        }
        count = n;
    }
};

// Working state of one collider run, shared by every contact of the kind.
struct Scratch {
    // Maps polygon-local points into the edge's frame, set by relativeTransform.
    PhysTransform xf;
    PhysVec2 centroidB;
    // The edge's endpoints v1, v2 and its neighbours v0, v3, which are read only when the edge
    // says it has them.
    PhysVec2 v0, v1, v2, v3;
    PhysVec2 normal0, normal1, normal2;
    // normal is the edge normal on the side that faces the polygon; a polygon face normal counts
    // as an axis only between lowerLimit and upperLimit.
    PhysVec2 normal, lowerLimit, upperLimit;
    TempPolygon polygonB;
    // ie is the incident segment; it is clipped into clipPoints1 and then into clipPoints2.
    ClipVertex ie[2], clipPoints1[2], clipPoints2[2];
};
// One instance only: each call of physCollidePolyAndEdge overwrites it, and the helpers below read
// whatever that call last wrote.
Scratch s;

// Rotates d a quarter turn clockwise, so (1, 0) becomes (0, -1).
PhysVec2 perpendicular(const PhysVec2& d) { return PhysVec2(d.y, -d.x); }

PhysVec2 unitDirection(const PhysVec2& from, const PhysVec2& to) {
    PhysVec2 d = PhysMath::subtractVV(to, from);
    d.normalize();
    return d;
}

// The polygon body's frame relative to the edge body's.
PhysTransform relativeTransform(const PhysTransform& a, const PhysTransform& b) {
    PhysTransform out;
    // R = Aᵀ·B, so turning by it and then by A equals turning by B.
    out.R = PhysMath::mulTMM(a.R, b.R);
    // The offset is expressed in A's axes, so mulX(out, p) takes a polygon-local p straight into
    // edge-local coordinates.
    out.position = PhysMath::mulTMV(a.R, PhysMath::subtractVV(b.position, a.position));
    return out;
}

void setLimits(const PhysVec2& normal, const PhysVec2& lower, const PhysVec2& upper) {
    s.normal = normal;
    s.lowerLimit = lower;
    s.upperLimit = upper;
}

void setId(PhysContactID& id, int indexA, int indexB, int typeA, int typeB) {
    id.indexA = indexA;
    id.indexB = indexB;
    id.typeA = typeA;
    id.typeB = typeB;
}

}  // namespace

// The base reset receives the fixtures with the edge first whatever order they come in, so
// evaluate can cast A to an edge and B to a polygon.
void PhysPolyAndEdgeContact::reset(PhysFixture* fixtureA, PhysFixture* fixtureB) {
    const bool polygonFirst = fixtureA && fixtureA->getType() == PhysShape::e_polygonShape;
    if (polygonFirst) {
        PhysContact::reset(fixtureB, fixtureA);
    } else {
        PhysContact::reset(fixtureA, fixtureB);
    }
    // Checked after the swap, when m_fixtureA and m_fixtureB hold the reordered fixtures.
    PhysSettings::physAssert(m_fixtureA && m_fixtureA->getType() == PhysShape::e_edgeShape);
    PhysSettings::physAssert(m_fixtureB && m_fixtureB->getType() == PhysShape::e_polygonShape);
}

// Casts without checking, relying on the types that reset asserted.
void PhysPolyAndEdgeContact::evaluate() {
    physCollidePolyAndEdge(*m_manifold, static_cast<const PhysEdgeShape&>(*m_fixtureA->getShape()),
                           m_fixtureA->m_body->m_xf, static_cast<const PhysPolygonShape&>(*m_fixtureB->getShape()),
                           m_fixtureB->m_body->m_xf);
}

// Clips a two-point segment against a plane: it keeps the points with dot(normal, v) - offset <= 0
// and adds the crossing point when the two ends straddle the plane. With d0 = -1 and d1 = 3, in[0]
// is kept and interp = -1 / (-1 - 3) = 0.25 gives the point a quarter of the way to in[1], where d
// is 0. At most two points come out; if both ends are in front, none do.
int PhysPolyAndEdgeContact::clipSegmentToLine(ClipVertex out[2], const ClipVertex in[2], const PhysVec2& normal,
                                              double offset, int vertexIndex) {
    int numOut = 0;
    const double d0 = PhysMath::dot(normal, in[0].v) - offset;
    const double d1 = PhysMath::dot(normal, in[1].v) - offset;
    const PhysVec2 a = in[0].v;
    const PhysVec2 b = in[1].v;
    const int indexB = in[0].id.indexB;
    if (d0 <= 0) out[numOut++].set(in[0]);
    if (d1 <= 0) out[numOut++].set(in[1]);
    // The product is strictly negative only when the ends are on opposite sides; an end lying
    // exactly on the plane is already kept and adds no extra point.
    if (d0 * d1 < 0) {
        const double interp = d0 / (d0 - d1);
        out[numOut].v.set(a.x + interp * (b.x - a.x), a.y + interp * (b.y - a.y));
        // The new point is named by the reference face vertex (vertexIndex) and by the incident
        // feature of in[0].
        setId(out[numOut].id, vertexIndex, indexB, PhysContactID::VERTEX, PhysContactID::FACE);
        ++numOut;
    }
    return numOut;
}

namespace {

// The separation is the smallest signed distance of any polygon vertex from the edge, measured
// along the chosen side normal s.normal. If the polygon has no vertices, MAX_VALUE is left, which
// the caller treats as separated.
EPAxis computeEdgeSeparation(bool front) {
    EPAxis axis;
    axis.type = AxisType::EDGE_A;
    axis.index = front ? 0 : 1;
    axis.separation = PhysMath::MAX_VALUE;
    for (int i = 0; i < s.polygonB.count; ++i) {
        double sep = PhysMath::dot(s.normal, PhysMath::subtractVV(s.polygonB.vertices[i], s.v1));
        if (sep < axis.separation) axis.separation = sep;
    }
    return axis;
}

// For each polygon face it takes the distance of the nearer edge endpoint in front of that face. A
// face farther than radius proves separation and ends the search at once; otherwise the largest
// value among the admissible faces wins.
EPAxis computePolygonSeparation(double radius) {
    EPAxis axis;
    axis.type = AxisType::UNKNOWN;
    axis.index = -1;
    axis.separation = -PhysMath::MAX_VALUE;
    // s.normal turned a quarter turn counter-clockwise; its sign against n tells which limit
    // bounds n.
    const PhysVec2 perp(-s.normal.y, s.normal.x);
    for (int i = 0; i < s.polygonB.count; ++i) {
        const PhysVec2 n = s.polygonB.normals[i].getNegative();
        const double s1 = PhysMath::dot(n, PhysMath::subtractVV(s.polygonB.vertices[i], s.v1));
        const double s2 = PhysMath::dot(n, PhysMath::subtractVV(s.polygonB.vertices[i], s.v2));
        const double sep = s1 < s2 ? s1 : s2;
        if (sep > radius) {
            axis.type = AxisType::EDGE_B;
            axis.index = i;
            axis.separation = sep;
            return axis;
        }
        // Faces whose normal falls outside the admissible range are not axes.
        const PhysVec2& limit = PhysMath::dot(n, perp) >= 0 ? s.upperLimit : s.lowerLimit;
        // Rejects n when it leans past the limit, away from s.normal, by more than the angular
        // slop.
        if (PhysMath::dot(PhysMath::subtractVV(n, limit), s.normal) < -PhysSettings::phys_angularSlop) continue;
        if (sep > axis.separation) {
            axis.type = AxisType::EDGE_B;
            axis.index = i;
            axis.separation = sep;
        }
    }
    return axis;
}

}  // namespace

void PhysPolyAndEdgeContact::physCollidePolyAndEdge(PhysManifold& manifold, const PhysEdgeShape& edge,
                                                    const PhysTransform& xfA, const PhysPolygonShape& polygon,
                                                    const PhysTransform& xfB) {
    // Everything below works in the edge's frame, so the edge's vertices are used as stored.
    s.xf = relativeTransform(xfA, xfB);
    s.centroidB = PhysMath::mulX(s.xf, polygon.m_centroid);
    s.v0 = edge.m_v0;
    s.v1 = edge.m_v1;
    s.v2 = edge.m_v2;
    s.v3 = edge.m_v3;
    const bool hasVertex0 = edge.m_hasVertex0;
    const bool hasVertex3 = edge.m_hasVertex3;

    const PhysVec2 edge1 = unitDirection(s.v1, s.v2);
    s.normal1 = perpendicular(edge1);
    // Signed distance of the polygon's centroid in front of the edge; a negative value means it is
    // behind.
    const double offset1 = PhysMath::dot(s.normal1, PhysMath::subtractVV(s.centroidB, s.v1));
    double offset0 = 0, offset2 = 0;
    bool convex1 = false, convex2 = false;
    if (hasVertex0) {
        const PhysVec2 edge0 = unitDirection(s.v0, s.v1);
        s.normal0 = perpendicular(edge0);
        // A straight continuation counts as convex at v1 (>= 0) but not at v2 (> 0).
        convex1 = PhysMath::crossVV(edge0, edge1) >= 0;
        offset0 = PhysMath::dot(s.normal0, PhysMath::subtractVV(s.centroidB, s.v0));
    }
    if (hasVertex3) {
        const PhysVec2 edge2 = unitDirection(s.v2, s.v3);
        s.normal2 = perpendicular(edge2);
        convex2 = PhysMath::crossVV(edge1, edge2) > 0;
        offset2 = PhysMath::dot(s.normal2, PhysMath::subtractVV(s.centroidB, s.v2));
    }

    const PhysVec2& n0 = s.normal0;
    const PhysVec2& n1 = s.normal1;
    const PhysVec2& n2 = s.normal2;
    const PhysVec2 m0 = n0.getNegative(), m1 = n1.getNegative(), m2 = n2.getNegative();
    // The polygon is in front when its centroid is ahead of the faces that bound a convex corner;
    // a concave corner needs it ahead of both faces. For example, with both corners convex, being
    // ahead of any of the three edges is enough, the normal is n1 and the limits are n0 and n2;
    // behind, every limit is m1.
    if (hasVertex0 && hasVertex3) {
        if (convex1 && convex2) {
            m_front = offset0 >= 0 || offset1 >= 0 || offset2 >= 0;
            m_front ? setLimits(n1, n0, n2) : setLimits(m1, m1, m1);
        } else if (convex1) {
            m_front = offset0 >= 0 || (offset1 >= 0 && offset2 >= 0);
            m_front ? setLimits(n1, n0, n1) : setLimits(m1, m2, m1);
        } else if (convex2) {
            m_front = offset2 >= 0 || (offset0 >= 0 && offset1 >= 0);
            m_front ? setLimits(n1, n1, n2) : setLimits(m1, m1, m0);
        } else {
            m_front = offset0 >= 0 && offset1 >= 0 && offset2 >= 0;
            m_front ? setLimits(n1, n1, n1) : setLimits(m1, m2, m0);
        }
    } else if (hasVertex0) {
        if (convex1) {
            m_front = offset0 >= 0 || offset1 >= 0;
            m_front ? setLimits(n1, n0, m1) : setLimits(m1, n1, m1);
        } else {
            m_front = offset0 >= 0 && offset1 >= 0;
            m_front ? setLimits(n1, n1, m1) : setLimits(m1, n1, m0);
        }
    } else if (hasVertex3) {
        if (convex2) {
            m_front = offset1 >= 0 || offset2 >= 0;
            m_front ? setLimits(n1, m1, n2) : setLimits(m1, m1, n1);
        } else {
            m_front = offset1 >= 0 && offset2 >= 0;
            m_front ? setLimits(n1, m1, n1) : setLimits(m1, m2, n1);
        }
    } else {
        m_front = offset1 >= 0;
        m_front ? setLimits(n1, m1, m1) : setLimits(m1, n1, n1);
    }

    // Brings the polygon's vertices and normals into the edge's frame; the normals are only
    // rotated.
    s.polygonB.resize(polygon.m_vertexCount);
    for (int i = 0; i < s.polygonB.count; ++i) {
        s.polygonB.vertices[i] = PhysMath::mulX(s.xf, polygon.m_vertices[i]);
        s.polygonB.normals[i] = PhysMath::mulMV(s.xf.R, polygon.m_normals[i]);
    }

    // Two polygon skins, the contact distance for every test below.
    m_radius = 2 * PhysSettings::phys_polygonRadius;
    // Cleared first, so every early return leaves an empty manifold.
    manifold.m_pointCount = 0;

    const EPAxis edgeAxis = computeEdgeSeparation(m_front);
    if (edgeAxis.separation > m_radius) return;
    const EPAxis polygonAxis = computePolygonSeparation(m_radius);
    // An UNKNOWN axis means no polygon face was admissible, so only the edge axis remains.
    if (polygonAxis.type != AxisType::UNKNOWN && polygonAxis.separation > m_radius) return;

    // Hysteresis keeps the edge as the reference unless a polygon face is clearly better.
    EPAxis primaryAxis = edgeAxis;
    // With an edge separation of -0.1, the threshold is -0.098 + 0.001 = -0.097. A polygon face at
    // -0.05 takes over, while one at -0.099 does not, so the reference face does not flip back and
    // forth between near-equal axes.
    if (polygonAxis.type != AxisType::UNKNOWN && polygonAxis.separation > 0.98 * edgeAxis.separation + 0.001) {
        primaryAxis = polygonAxis;
    }

    ReferenceFace rf;
    if (primaryAxis.type == AxisType::EDGE_A) {
        manifold.m_type = PhysManifold::e_faceA;
        // The incident face is the polygon face most opposed to the edge normal, the one with the
        // smallest dot product.
        int bestIndex = 0;
        double bestValue = PhysMath::dot(s.normal, s.polygonB.normals[0]);
        for (int i = 1; i < s.polygonB.count; ++i) {
            double value = PhysMath::dot(s.normal, s.polygonB.normals[i]);
            if (value < bestValue) {
                bestValue = value;
                bestIndex = i;
            }
        }
        const int i1 = bestIndex;
        const int i2 = i1 + 1 < s.polygonB.count ? i1 + 1 : 0;
        s.ie[0].v = s.polygonB.vertices[i1];
        setId(s.ie[0].id, 0, i1, PhysContactID::FACE, PhysContactID::VERTEX);
        s.ie[1].v = s.polygonB.vertices[i2];
        setId(s.ie[1].id, 0, i2, PhysContactID::FACE, PhysContactID::VERTEX);
        if (m_front) {
            rf.i1 = 0;
            rf.i2 = 1;
            rf.v1 = s.v1;
            rf.v2 = s.v2;
            rf.normal = s.normal1;
        } else {
            // On the back side the edge is walked from v2 to v1, so the reference normal is
            // flipped and the side planes still face outward.
            rf.i1 = 1;
            rf.i2 = 0;
            rf.v1 = s.v2;
            rf.v2 = s.v1;
            rf.normal = s.normal1.getNegative();
        }
    } else {
        // With a polygon face as reference, the edge itself is the incident segment.
        manifold.m_type = PhysManifold::e_faceB;
        s.ie[0].v = s.v1;
        setId(s.ie[0].id, 0, primaryAxis.index, PhysContactID::VERTEX, PhysContactID::FACE);
        s.ie[1].v = s.v2;
        setId(s.ie[1].id, 0, primaryAxis.index, PhysContactID::VERTEX, PhysContactID::FACE);
        rf.i1 = primaryAxis.index;
        rf.i2 = rf.i1 + 1 < s.polygonB.count ? rf.i1 + 1 : 0;
        rf.v1 = s.polygonB.vertices[rf.i1];
        rf.v2 = s.polygonB.vertices[rf.i2];
        rf.normal = s.polygonB.normals[rf.i1];
    }

    rf.sideNormal1.set(rf.normal.y, -rf.normal.x);
    rf.sideNormal2 = rf.sideNormal1.getNegative();
    rf.sideOffset1 = PhysMath::dot(rf.sideNormal1, rf.v1);
    rf.sideOffset2 = PhysMath::dot(rf.sideNormal2, rf.v2);

    // Fewer than two points left after either clip counts as no contact, and pointCount stays 0.
    if (clipSegmentToLine(s.clipPoints1, s.ie, rf.sideNormal1, rf.sideOffset1, rf.i1) <
        PhysSettings::phys_maxManifoldPoints) {
        return;
    }
    if (clipSegmentToLine(s.clipPoints2, s.clipPoints1, rf.sideNormal2, rf.sideOffset2, rf.i2) <
        PhysSettings::phys_maxManifoldPoints) {
        return;
    }

    if (primaryAxis.type == AxisType::EDGE_A) {
        // The reference point and normal are in the edge's frame, which is body A's local frame.
        manifold.m_localPlaneNormal.setV(rf.normal);
        manifold.m_localPoint.setV(rf.v1);
    } else {
        // A faceB manifold is stored in the polygon's own local frame, so the untransformed normal
        // and vertex are used.
        manifold.m_localPlaneNormal.setV(polygon.m_normals[rf.i1]);
        manifold.m_localPoint.setV(polygon.m_vertices[rf.i1]);
    }

    int pointCount = 0;
    for (int i = 0; i < PhysSettings::phys_maxManifoldPoints; ++i) {
        const ClipVertex& clip = s.clipPoints2[i];
        // The distance of each clipped point in front of the reference face; a point farther than
        // m_radius is dropped.
        const double separation = PhysMath::dot(rf.normal, PhysMath::subtractVV(clip.v, rf.v1));
        if (separation > m_radius) continue;
        collision::PhysManifoldPoint& cp = manifold.m_points[pointCount];
        if (primaryAxis.type == AxisType::EDGE_A) {
            // The clip points come from the polygon's vertices, so mulXT takes them back into the
            // polygon's local frame.
            cp.m_localPoint = PhysMath::mulXT(s.xf, clip.v);
            cp.m_id.set(clip.id);
        } else {
            cp.m_localPoint.setV(clip.v);
            // Clipping always names the reference feature in the A fields; here the reference is
            // the polygon (body B), so the A and B fields are swapped.
            cp.m_id.typeA = clip.id.typeB;
            cp.m_id.typeB = clip.id.typeA;
            cp.m_id.indexA = clip.id.indexB;
            cp.m_id.indexB = clip.id.indexA;
        }
        ++pointCount;
    }
    manifold.m_pointCount = pointCount;
}

}  // namespace physics::dynamics::contacts
