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
ClipVertex s_incidentEdge[2];
ClipVertex s_clipPoints1[2];
ClipVertex s_clipPoints2[2];

int nextIndex(int i, int count) { return i + 1 < count ? i + 1 : 0; }

// The index of the first of the count vectors with the smallest dot product with d.
int minDotIndex(const std::vector<PhysVec2>& vs, int count, const PhysVec2& d) {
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

// Writes one point of a polygon-circle manifold: face A with the given
// normal and point; the circle's centre is the point.
void setCircleContact(PhysManifold& manifold, const PhysVec2& normal, const PhysVec2& point,
                      const PhysCircleShape& circle) {
    manifold.m_pointCount = 1;
    manifold.m_type = PhysManifold::e_faceA;
    manifold.m_localPlaneNormal.setV(normal);
    manifold.m_localPoint.setV(point);
    manifold.m_points[0].m_localPoint.setV(circle.m_p);
    manifold.m_points[0].m_id.set_key(0);
}
}  // namespace

int PhysCollision::clipSegmentToLine(ClipVertex vOut[2], const ClipVertex vIn[2], const PhysVec2& normal,
                                     double offset) {
    const double d0 = PhysMath::dot(normal, vIn[0].v) - offset;
    const double d1 = PhysMath::dot(normal, vIn[1].v) - offset;
    // Kept before written: vOut may be the array another clip reads next.
    const PhysVec2 v0 = vIn[0].v;
    const PhysVec2 v1 = vIn[1].v;
    const int key0 = vIn[0].id.get_key();
    const int key1 = vIn[1].id.get_key();
    int count = 0;
    if (d0 <= 0) vOut[count++].set(vIn[0]);
    if (d1 <= 0) vOut[count++].set(vIn[1]);
    if (d0 * d1 < 0) {
        const double t = d0 / (d0 - d1);
        vOut[count].v.set(v0.x + t * (v1.x - v0.x), v0.y + t * (v1.y - v0.y));
        vOut[count].id.set_key(d0 > 0 ? key0 : key1);
        ++count;
    }
    return count;
}

double PhysCollision::findMaxSeparation(int& edgeIndex, const PhysPolygonShape& poly1, const PhysTransform& xf1,
                                        const PhysPolygonShape& poly2, const PhysTransform& xf2) {
    // Work in poly2's frame: poly1's faces are carried over once, poly2's
    // vertices are read as they stand.
    const PhysMat22 R = PhysMath::mulTMM(xf2.R, xf1.R);
    const PhysVec2 p = PhysMath::mulTMV(xf2.R, PhysMath::subtractVV(xf1.position, xf2.position));
    const PhysVec2* normals1 = poly1.m_normals.data();
    const PhysVec2* vertices1 = poly1.m_vertices.data();
    const PhysVec2* vertices2 = poly2.m_vertices.data();
    const int count1 = poly1.m_vertexCount;
    const int count2 = poly2.m_vertexCount;

    int bestEdge = 0;
    double maxSeparation = -PhysMath::MAX_VALUE;
    for (int i = 0; i < count1; ++i) {
        const PhysVec2 n = PhysMath::mulMV(R, normals1[i]);
        const PhysVec2 v1 = PhysMath::mulMV(R, vertices1[i]);
        const double offset = n.x * (v1.x + p.x) + n.y * (v1.y + p.y);
        // The deepest vertex of poly2 below this face (subtracting the
        // offset after the minimum gives the same number as before it).
        double deepest = PhysMath::MAX_VALUE;
        for (int j = 0; j < count2; ++j) {
            const double d = n.x * vertices2[j].x + n.y * vertices2[j].y;
            deepest = d < deepest ? d : deepest;
        }
        const double separation = deepest - offset;
        if (separation > maxSeparation) {
            maxSeparation = separation;
            bestEdge = i;
        }
    }
    edgeIndex = bestEdge;
    return maxSeparation;
}

void PhysCollision::findIncidentEdge(ClipVertex c[2], const PhysPolygonShape& poly1, const PhysTransform& xf1,
                                     int edge1, const PhysPolygonShape& poly2, const PhysTransform& xf2) {
    const PhysVec2 n = PhysMath::mulTMV(xf2.R, PhysMath::mulMV(xf1.R, poly1.m_normals[edge1]));
    const int i1 = minDotIndex(poly2.m_normals, poly2.m_vertexCount, n);
    const int i2 = nextIndex(i1, poly2.m_vertexCount);
    c[0].v = PhysMath::mulX(xf2, poly2.m_vertices[i1]);
    c[0].id.features.set_referenceEdge(edge1);
    c[0].id.features.set_incidentEdge(i1);
    c[0].id.features.set_incidentVertex(0);
    c[1].v = PhysMath::mulX(xf2, poly2.m_vertices[i2]);
    c[1].id.features.set_referenceEdge(edge1);
    c[1].id.features.set_incidentEdge(i2);
    c[1].id.features.set_incidentVertex(1);
}

void PhysCollision::collidePolygons(PhysManifold& manifold, const PhysPolygonShape& polyA, const PhysTransform& xfA,
                                    const PhysPolygonShape& polyB, const PhysTransform& xfB) {
    manifold.m_pointCount = 0;
    const double totalRadius = polyA.m_radius + polyB.m_radius;
    int edgeA = 0;
    const double separationA = findMaxSeparation(edgeA, polyA, xfA, polyB, xfB);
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
    if (separationB > 0.98 * separationA + 0.001) {
        poly1 = &polyB;
        poly2 = &polyA;
        xf1 = &xfB;
        xf2 = &xfA;
        edge1 = edgeB;
        manifold.m_type = PhysManifold::e_faceB;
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
    findIncidentEdge(s_incidentEdge, *poly1, *xf1, edge1, *poly2, *xf2);

    const PhysVec2& localV11 = poly1->m_vertices[edge1];
    const PhysVec2& localV12 = poly1->m_vertices[nextIndex(edge1, poly1->m_vertexCount)];
    PhysVec2 localTangent = PhysMath::subtractVV(localV12, localV11);
    localTangent.normalize();
    const PhysVec2 localNormal(localTangent.y, -localTangent.x);
    const PhysVec2 planePoint(0.5 * (localV11.x + localV12.x), 0.5 * (localV11.y + localV12.y));

    const PhysVec2 tangent = PhysMath::mulMV(xf1->R, localTangent);
    const PhysVec2 tangent2 = tangent.getNegative();
    const PhysVec2 normal(tangent.y, -tangent.x);
    const PhysVec2 v11 = PhysMath::mulX(*xf1, localV11);
    const PhysVec2 v12 = PhysMath::mulX(*xf1, localV12);

    const double frontOffset = PhysMath::dot(normal, v11);
    const double sideOffset1 = -PhysMath::dot(tangent, v11) + totalRadius;
    const double sideOffset2 = PhysMath::dot(tangent, v12) + totalRadius;

    if (clipSegmentToLine(s_clipPoints1, s_incidentEdge, tangent2, sideOffset1) < 2) return;
    if (clipSegmentToLine(s_clipPoints2, s_clipPoints1, tangent, sideOffset2) < 2) return;

    manifold.m_localPlaneNormal.setV(localNormal);
    manifold.m_localPoint.setV(planePoint);
    int pointCount = 0;
    for (int i = 0; i < PhysSettings::phys_maxManifoldPoints; ++i) {
        const PhysVec2& v = s_clipPoints2[i].v;
        const double separation = PhysMath::dot(normal, v) - frontOffset;
        if (separation <= totalRadius) {
            PhysManifoldPoint& cp = manifold.m_points[pointCount];
            cp.m_localPoint = PhysMath::mulXT(*xf2, v);
            cp.m_id.set(s_clipPoints2[i].id);
            cp.m_id.features.set_flip(flip);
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
    const PhysVec2 cLocal = PhysMath::mulXT(xf1, PhysMath::mulX(xf2, circle.m_p));
    const double radius = polygon.m_radius + circle.m_radius;
    double separation = -PhysMath::MAX_VALUE;
    int normalIndex = 0;
    const int vertexCount = polygon.m_vertexCount;
    for (int i = 0; i < vertexCount; ++i) {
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
    if (PhysMath::dot(PhysMath::subtractVV(cLocal, faceCenter), faceNormal) > radius) return;
    PhysVec2 normal = faceNormal;
    normal.normalize();
    setCircleContact(manifold, normal, faceCenter, circle);
}

bool PhysCollision::testOverlap(const PhysAABB& a, const PhysAABB& b) {
    const double d1x = b.lowerBound.x - a.upperBound.x;
    const double d1y = b.lowerBound.y - a.upperBound.y;
    const double d2x = a.lowerBound.x - b.upperBound.x;
    const double d2y = a.lowerBound.y - b.upperBound.y;
    return !(d1x > 0 || d1y > 0 || d2x > 0 || d2y > 0);
}

}  // namespace physics::collision
