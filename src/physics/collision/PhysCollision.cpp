/*
 * Computes narrow-phase manifolds for polygon–polygon, circle–circle and polygon–circle pairs, and
 * tests two boxes for overlap. For polygons, collidePolygons runs findMaxSeparation with each
 * shape as reference and picks a reference face. It then takes the most opposed edge of the other
 * polygon from incidentEdge, clips that edge to the face's side planes with clipKeyed, and keeps
 * the points within the summed radii. The plane is stored in the reference shape's frame and each
 * point in the other's. The anonymous helpers carry feature keys as ints in KeyedPoint;
 * clipSegmentToLine and findIncidentEdge wrap them for ClipVertex callers.
 */
#include "physics/collision/PhysCollision.h"

#include <vector>

#include "physics/common/math/PhysMath.h"

namespace physics::collision {

using common::PhysSettings;
using common::math::PhysMat22;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;
using shapes::PhysCircleShape;
using shapes::PhysPolygonShape;

namespace {
// A clip point and the packed feature key of a ClipVertex: all the polygon
// clipping needs, cheap to copy.
struct KeyedPoint {
    PhysVec2 v;
    int key = 0;
};

// Wraps to the first vertex: with count 4, index 3 is followed by 0.
int nextIndex(int i, int count) { return i + 1 < count ? i + 1 : 0; }

// The index of the first of the count vectors with the smallest dot product with d.
int minDotIndex(const std::vector<PhysVec2>& vs, int count, const PhysVec2& d) {
    // Strict < keeps the first of equal minima; with count 0 the result is 0.
    int index = 0;
    double minDot = PhysMath::MAX_VALUE;
    for (int i = 0; i < count; ++i) {
        double dot = PhysMath::dot(vs[i], d);
        if (dot < minDot) {
            minDot = dot;
            index = i;
        }
    }
    return index;
}

// The smallest and largest projections of count vertices on n. Boxes, the
// usual case, take trees of minima and maxima with no loop, so the four
// products run side by side.
struct Projection {
    double lowest, highest;
};
// With count 0 the range stays inverted. Example: n = (1, 0) over a box with x = -1, 1, 1, -1
// gives lowest -1, highest 1.
inline Projection project(const PhysVec2& n, const PhysVec2* v, int count) {
    const auto along = [&n](const PhysVec2& p) { return n.x * p.x + n.y * p.y; };
    const auto lower = [](double a, double b) { return b < a ? b : a; };
    const auto higher = [](double a, double b) { return b > a ? b : a; };
    if (count == 4) {
        const double d0 = along(v[0]), d1 = along(v[1]), d2 = along(v[2]), d3 = along(v[3]);
        return {lower(lower(d0, d1), lower(d2, d3)), higher(higher(d0, d1), higher(d2, d3))};
    }
    Projection range{PhysMath::MAX_VALUE, -PhysMath::MAX_VALUE};
    for (int j = 0; j < count; ++j) {
        const double d = along(v[j]);
        range = {lower(range.lowest, d), higher(range.highest, d)};
    }
    return range;
}

// Whether a quad's faces come in opposite pairs, i and i + 2 (a
// parallelogram: boxes among them).
bool opposedFaces(const PhysVec2* normals, int count) {
    // The comparisons are exact, so only normals that are exact negatives qualify; other shapes
    // take the general loop in findMaxSeparation.
    return count == 4 && normals[2].x == -normals[0].x && normals[2].y == -normals[0].y &&
           normals[3].x == -normals[1].x && normals[3].y == -normals[1].y;
}

// Writes one point of a polygon-circle manifold: face A with the given
// normal and point; the circle's centre is the point.
void setCircleContact(PhysManifold& manifold, const PhysVec2& normal, const PhysVec2& point,
                      const PhysCircleShape& circle) {
    // The single point always gets feature key 0, whichever region produced it.
    manifold.m_pointCount = 1;
    manifold.m_type = PhysManifold::e_faceA;
    manifold.m_localPlaneNormal.setV(normal);
    manifold.m_localPoint.setV(point);
    manifold.m_points[0].m_localPoint.setV(circle.m_p);
    manifold.m_points[0].m_id.set_key(0);
}
}  // namespace

namespace {
// Keeps the ends with distance <= 0. When the ends lie strictly on opposite sides, it adds the
// crossing point, keyed by the end that was outside. Example: d0 = -1, d1 = 3 gives t = 0.25, so
// the result is p0, then the point a quarter of the way to p1 with p1's key. A crossing needs
// exactly one kept end, so at most two points result.
int clipKeyed(KeyedPoint out[2], const KeyedPoint in[2], const PhysVec2& normal, double offset) {
    // Kept before written: out may be in.
    const KeyedPoint p0 = in[0];
    const KeyedPoint p1 = in[1];
    const double d0 = PhysMath::dot(normal, p0.v) - offset;
    const double d1 = PhysMath::dot(normal, p1.v) - offset;
    int count = 0;
    if (d0 <= 0) out[count++] = p0;
    if (d1 <= 0) out[count++] = p1;
    if (d0 * d1 < 0) {
        const double t = d0 / (d0 - d1);
        out[count].v.set(p0.v.x + t * (p1.v.x - p0.v.x), p0.v.y + t * (p1.v.y - p0.v.y));
        out[count].key = d0 > 0 ? p0.key : p1.key;
        ++count;
    }
    return count;
}

// The edge of poly2 most anti-parallel to face edge1 of poly1: its two
// vertices in world space, keyed by edge1, their indices and their order.
void incidentEdge(KeyedPoint c[2], int incident[2], const PhysPolygonShape& poly1, const PhysTransform& xf1,
                  int edge1, const PhysPolygonShape& poly2, const PhysTransform& xf2) {
    // poly1's face normal is taken to world space, then into poly2's frame; poly2's face most
    // opposed to it is the incident one.
    const PhysVec2 n = PhysMath::mulTMV(xf2.R, PhysMath::mulMV(xf1.R, poly1.m_normals[edge1]));
    incident[0] = minDotIndex(poly2.m_normals, poly2.m_vertexCount, n);
    incident[1] = nextIndex(incident[0], poly2.m_vertexCount);
    for (int k = 0; k < 2; ++k) {
        c[k].v = PhysMath::mulX(xf2, poly2.m_vertices[incident[k]]);
        // Byte 0 holds the reference face, byte 1 the incident vertex index and byte 2 which end.
        // Example: edge1 = 2 with incident vertices 3 and 0 gives keys 0x302 and 0x10002.
        c[k].key = (edge1 & 0xFF) | (incident[k] & 0xFF) << 8 | k << 16;
    }
}
}  // namespace

int PhysCollision::clipSegmentToLine(ClipVertex vOut[2], const ClipVertex vIn[2], const PhysVec2& normal,
                                     double offset) {
    const KeyedPoint in[2] = {{vIn[0].v, vIn[0].id.get_key()}, {vIn[1].v, vIn[1].id.get_key()}};
    KeyedPoint out[2];
    const int count = clipKeyed(out, in, normal, offset);
    for (int i = 0; i < count; ++i) {
        vOut[i].v = out[i].v;
        vOut[i].id.set_key(out[i].key);
    }
    return count;
}

double PhysCollision::findMaxSeparation(int& edgeIndex, const PhysPolygonShape& poly1, const PhysTransform& xf1,
                                        const PhysPolygonShape& poly2, const PhysTransform& xf2) {
    // Work in poly2's frame: poly1's faces are carried over once, poly2's
    // vertices are read as they stand.
    const PhysMat22 R = PhysMath::mulTMM(xf2.R, xf1.R);
    // R carries poly1-local vectors into poly2's frame; p is poly1's origin relative to poly2's,
    // expressed in that frame.
    const PhysVec2 p = PhysMath::mulTMV(xf2.R, PhysMath::subtractVV(xf1.position, xf2.position));
    const PhysVec2* normals1 = poly1.m_normals.data();
    const PhysVec2* vertices1 = poly1.m_vertices.data();
    const PhysVec2* vertices2 = poly2.m_vertices.data();
    const int count1 = poly1.m_vertexCount;
    const int count2 = poly2.m_vertexCount;

    // Separation of face i: the deepest vertex of poly2 below it (subtracting
    // the face's offset after the minimum gives the same number as before it).
    const auto offset = [&](int i, const PhysVec2& n) {
        // The plane offset of face i: its start vertex, carried into poly2's frame and dotted with
        // n.
        const PhysVec2 v1 = PhysMath::mulMV(R, vertices1[i]);
        return n.x * (v1.x + p.x) + n.y * (v1.y + p.y);
    };
    int bestEdge = 0;
    double maxSeparation = -PhysMath::MAX_VALUE;
    const auto consider = [&](int i, double separation) {
        if (separation > maxSeparation) {
            maxSeparation = separation;
            bestEdge = i;
        }
    };
    if (opposedFaces(normals1, count1)) {
        // Faces 2 and 3 look the other way from 0 and 1: the deepest vertex
        // below one is the highest below the other, so half the products serve.
        const PhysVec2 n0 = PhysMath::mulMV(R, normals1[0]);
        const PhysVec2 n1 = PhysMath::mulMV(R, normals1[1]);
        const Projection range0 = project(n0, vertices2, count2);
        const Projection range1 = project(n1, vertices2, count2);
        consider(0, range0.lowest - offset(0, n0));
        consider(1, range1.lowest - offset(1, n1));
        // Face 2 has normal -n0, and the minimum of -n0 · v is minus the maximum of n0 · v; face 3
        // likewise reuses range1.
        consider(2, -range0.highest - offset(2, n0.getNegative()));
        consider(3, -range1.highest - offset(3, n1.getNegative()));
    } else {
        for (int i = 0; i < count1; ++i) {
            const PhysVec2 n = PhysMath::mulMV(R, normals1[i]);
            // A negative value means poly2 reaches below face i; the maximum over faces is the
            // shallowest penetration, or the gap if positive.
            consider(i, project(n, vertices2, count2).lowest - offset(i, n));
        }
    }
    edgeIndex = bestEdge;
    return maxSeparation;
}

void PhysCollision::findIncidentEdge(ClipVertex c[2], const PhysPolygonShape& poly1, const PhysTransform& xf1,
                                     int edge1, const PhysPolygonShape& poly2, const PhysTransform& xf2) {
    KeyedPoint keyed[2];
    int incident[2];
    incidentEdge(keyed, incident, poly1, xf1, edge1, poly2, xf2);
    for (int k = 0; k < 2; ++k) {
        c[k].v = keyed[k].v;
        c[k].id.features.set_referenceEdge(edge1);
        c[k].id.features.set_incidentEdge(incident[k]);
        c[k].id.features.set_incidentVertex(k);
    }
}

void PhysCollision::collidePolygons(PhysManifold& manifold, const PhysPolygonShape& polyA, const PhysTransform& xfA,
                                    const PhysPolygonShape& polyB, const PhysTransform& xfB) {
    // Cleared first so every early return leaves an empty manifold.
    manifold.m_pointCount = 0;
    const double totalRadius = polyA.m_radius + polyB.m_radius;
    int edgeA = 0;
    const double separationA = findMaxSeparation(edgeA, polyA, xfA, polyB, xfB);
    // Any separating face ends the test; B's faces are tried only when A's find none.
    if (separationA > totalRadius) return;
    int edgeB = 0;
    const double separationB = findMaxSeparation(edgeB, polyB, xfB, polyA, xfA);
    if (separationB > totalRadius) return;

    // Prefer A's face unless B's is clearly better, so the choice does not flip.
    const PhysPolygonShape* poly1;
    const PhysPolygonShape* poly2;
    const PhysTransform* xf1;
    const PhysTransform* xf2;
    int edge1;
    int flip;
    // Example with penetrating shapes: separationA = -0.5 and separationB = -0.48. Then 0.98 *
    // -0.5 + 0.001 = -0.489, and -0.48 > -0.489, so B's face becomes the reference. Near-equal
    // values keep A.
    if (separationB > 0.98 * separationA + 0.001) {
        poly1 = &polyB;
        poly2 = &polyA;
        xf1 = &xfB;
        xf2 = &xfA;
        edge1 = edgeB;
        manifold.m_type = PhysManifold::e_faceB;
        // flip goes to byte 3 of each point's key, so the same feature pair keys differently
        // depending on which shape is the reference.
        flip = 1;
    } else {
        poly1 = &polyA;
        poly2 = &polyB;
        xf1 = &xfA;
        xf2 = &xfB;
        edge1 = edgeA;
        manifold.m_type = PhysManifold::e_faceA;
        flip = 0;
    }
    KeyedPoint incident[2];
    int incidentIndices[2];
    incidentEdge(incident, incidentIndices, *poly1, *xf1, edge1, *poly2, *xf2);

    const PhysVec2& localV11 = poly1->m_vertices[edge1];
    const PhysVec2& localV12 = poly1->m_vertices[nextIndex(edge1, poly1->m_vertexCount)];
    PhysVec2 localTangent = PhysMath::subtractVV(localV12, localV11);
    localTangent.normalize();
    // The tangent turned a quarter turn clockwise: the reference face's normal in poly1's frame.
    const PhysVec2 localNormal(localTangent.y, -localTangent.x);
    const PhysVec2 planePoint(0.5 * (localV11.x + localV12.x), 0.5 * (localV11.y + localV12.y));

    const PhysVec2 tangent = PhysMath::mulMV(xf1->R, localTangent);
    const PhysVec2 tangent2 = tangent.getNegative();
    const PhysVec2 normal(tangent.y, -tangent.x);
    const PhysVec2 v11 = PhysMath::mulX(*xf1, localV11);
    const PhysVec2 v12 = PhysMath::mulX(*xf1, localV12);

    const double frontOffset = PhysMath::dot(normal, v11);
    // The side planes pass through v11 facing -tangent and through v12 facing tangent. Both are
    // pushed out by totalRadius so incident points within the skins past the face ends survive.
    const double sideOffset1 = -PhysMath::dot(tangent, v11) + totalRadius;
    const double sideOffset2 = PhysMath::dot(tangent, v12) + totalRadius;

    KeyedPoint clipPoints1[2];
    KeyedPoint clipPoints2[2];
    // Fewer than two points after either clip gives no contact; m_pointCount is still 0.
    if (clipKeyed(clipPoints1, incident, tangent2, sideOffset1) < 2) return;
    if (clipKeyed(clipPoints2, clipPoints1, tangent, sideOffset2) < 2) return;

    manifold.m_localPlaneNormal.setV(localNormal);
    manifold.m_localPoint.setV(planePoint);
    int pointCount = 0;
    for (int i = 0; i < PhysSettings::phys_maxManifoldPoints; ++i) {
        const PhysVec2& v = clipPoints2[i].v;
        const double separation = PhysMath::dot(normal, v) - frontOffset;
        // Points farther above the reference face than the summed radii are dropped.
        if (separation <= totalRadius) {
            PhysManifoldPoint& cp = manifold.m_points[pointCount];
            // Kept in the incident shape's frame, with flip folded into the key.
            cp.m_localPoint = PhysMath::mulXT(*xf2, v);
            cp.m_id.set_key(clipPoints2[i].key | flip << 24);
            ++pointCount;
        }
    }
    manifold.m_pointCount = pointCount;
}

void PhysCollision::collideCircles(PhysManifold& manifold, const PhysCircleShape& circle1, const PhysTransform& xf1,
                                   const PhysCircleShape& circle2, const PhysTransform& xf2) {
    manifold.m_pointCount = 0;
    const PhysVec2 p1 = PhysMath::mulX(xf1, circle1.m_p);
    const PhysVec2 p2 = PhysMath::mulX(xf2, circle2.m_p);
    const double distSqr = PhysMath::distanceSquared(p2, p1);
    const double radius = circle1.m_radius + circle2.m_radius;
    // Comparing squared values avoids a square root; touching circles still produce a point.
    if (distSqr > radius * radius) return;
    manifold.m_type = PhysManifold::e_circles;
    manifold.m_localPoint.setV(circle1.m_p);
    manifold.m_localPlaneNormal.setZero();
    manifold.m_pointCount = 1;
    manifold.m_points[0].m_localPoint.setV(circle2.m_p);
    manifold.m_points[0].m_id.set_key(0);
}

void PhysCollision::collidePolygonAndCircle(PhysManifold& manifold, const PhysPolygonShape& polygon,
                                            const PhysTransform& xf1, const PhysCircleShape& circle,
                                            const PhysTransform& xf2) {
    manifold.m_pointCount = 0;
    // The centre is taken to world space, then into the polygon's frame, so the polygon's vertices
    // and normals are used as they stand.
    const PhysVec2 cLocal = PhysMath::mulXT(xf1, PhysMath::mulX(xf2, circle.m_p));
    const double radius = polygon.m_radius + circle.m_radius;
    double separation = -PhysMath::MAX_VALUE;
    int normalIndex = 0;
    const int vertexCount = polygon.m_vertexCount;
    for (int i = 0; i < vertexCount; ++i) {
        // s is the height of the centre above face i. Any face farther than the summed radii
        // separates the shapes at once; otherwise the largest s picks the nearest face.
        double s = PhysMath::dot(polygon.m_normals[i], PhysMath::subtractVV(cLocal, polygon.m_vertices[i]));
        if (s > radius) return;
        if (s > separation) {
            separation = s;
            normalIndex = i;
        }
    }
    const PhysVec2& p1 = polygon.m_vertices[normalIndex];
    const PhysVec2& p2 = polygon.m_vertices[nextIndex(normalIndex, vertexCount)];
    const PhysVec2 faceCenter(0.5 * (p1.x + p2.x), 0.5 * (p1.y + p2.y));
    const PhysVec2& faceNormal = polygon.m_normals[normalIndex];

    // Centre inside the polygon or on its boundary.
    if (separation < PhysMath::MIN_VALUE) {
        setCircleContact(manifold, faceNormal, faceCenter, circle);
        return;
    }
    // Voronoi regions of the nearest face: its two vertices, or the face itself.
    const double u1 = PhysMath::dot(PhysMath::subtractVV(cLocal, p1), PhysMath::subtractVV(p2, p1));
    const double u2 = PhysMath::dot(PhysMath::subtractVV(cLocal, p2), PhysMath::subtractVV(p1, p2));
    if (u1 <= 0 || u2 <= 0) {
        const PhysVec2& vertex = u1 <= 0 ? p1 : p2;
        if (PhysMath::distanceSquared(cLocal, vertex) > radius * radius) return;
        PhysVec2 normal = PhysMath::subtractVV(cLocal, vertex);
        normal.normalize();
        setCircleContact(manifold, normal, vertex, circle);
        return;
    }
    // In the face region the test uses the centre's height over the face plane, the same value as
    // the loop's separation.
    if (PhysMath::dot(PhysMath::subtractVV(cLocal, faceCenter), faceNormal) > radius) return;
    PhysVec2 normal = faceNormal;
    normal.normalize();
    setCircleContact(manifold, normal, faceCenter, circle);
}

// Same rule as PhysAABB::testOverlap: touching boxes overlap, and only a strictly positive gap on
// some axis separates them.
bool PhysCollision::testOverlap(const PhysAABB& a, const PhysAABB& b) {
    const double d1x = b.lowerBound.x - a.upperBound.x;
    const double d1y = b.lowerBound.y - a.upperBound.y;
    const double d2x = a.lowerBound.x - b.upperBound.x;
    const double d2y = a.lowerBound.y - b.upperBound.y;
    return !(d1x > 0 || d1y > 0 || d2x > 0 || d2y > 0);
}

}  // namespace physics::collision
