/*
 * Builds a separating axis from the simplex cache of a distance query and measures how far apart
 * two shapes are along it for any pair of transforms. initialize picks the kind of axis. One
 * cached point pair gives an axis between the two world points, and two points on one shape give
 * that shape's face normal. When each shape has two points, the closest points of the two segments
 * decide which face is used. The object keeps pointers to both proxies, so they must outlive later
 * evaluate calls, which measure the signed distance between support points along the axis.
 */
#include "physics/collision/PhysSeparationFunction.h"

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"

namespace physics::collision {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

namespace {
PhysVec2 midpoint(const PhysVec2& a, const PhysVec2& b) { return PhysVec2((a.x + b.x) * 0.5, (a.y + b.y) * 0.5); }
}  // namespace

void PhysSeparationFunction::setFace(int type, const PhysVec2& p1, const PhysVec2& p2, const PhysVec2& localPoint,
                                     const PhysTransform& faceTransform, const PhysVec2& otherLocal,
                                     const PhysTransform& otherTransform) {
    m_type = type;
    m_localPoint = localPoint;
    // crossVF(d, 1) turns the edge direction a quarter turn, giving the face normal in the face
    // shape's local frame.
    m_axis = PhysMath::crossVF(PhysMath::subtractVV(p2, p1), 1.0);
    m_axis.normalize();
    PhysVec2 normal = PhysMath::mulMV(faceTransform.R, m_axis);
    PhysVec2 pointFace = PhysMath::mulX(faceTransform, m_localPoint);
    PhysVec2 pointOther = PhysMath::mulX(otherTransform, otherLocal);
    // The normal is flipped when needed so that the other shape's point lies on its positive side,
    // which makes the separation at these points non-negative.
    if (PhysMath::dot(PhysMath::subtractVV(pointOther, pointFace), normal) < 0) m_axis.negativeSelf();
}

void PhysSeparationFunction::initialize(const PhysSimplexCache& cache, const PhysDistanceProxy& proxyA,
                                        const PhysTransform& transformA, const PhysDistanceProxy& proxyB,
                                        const PhysTransform& transformB) {
    m_proxyA = &proxyA;
    m_proxyB = &proxyB;
    const int count = cache.count;
    PhysSettings::physAssert(0 < count && count < 3);

    if (count == 1) {
        m_type = e_points;
        PhysVec2 pointA = PhysMath::mulX(transformA, proxyA.getVertex(cache.indexA[0]));
        PhysVec2 pointB = PhysMath::mulX(transformB, proxyB.getVertex(cache.indexB[0]));
        m_axis = PhysMath::subtractVV(pointB, pointA);
        m_axis.normalize();
        return;
    }
    // Equal cached B indices mean one point on B against an edge of A, so A's edge supplies the
    // face.
    if (cache.indexB[0] == cache.indexB[1]) {
        const PhysVec2& a1 = proxyA.getVertex(cache.indexA[0]);
        const PhysVec2& a2 = proxyA.getVertex(cache.indexA[1]);
        setFace(e_faceA, a1, a2, midpoint(a1, a2), transformA, proxyB.getVertex(cache.indexB[0]), transformB);
        return;
    }
    // Mirror case: one point on A against an edge of B.
    if (cache.indexA[0] == cache.indexA[1]) {
        const PhysVec2& b1 = proxyB.getVertex(cache.indexB[0]);
        const PhysVec2& b2 = proxyB.getVertex(cache.indexB[1]);
        setFace(e_faceB, b1, b2, midpoint(b1, b2), transformB, proxyA.getVertex(cache.indexA[0]), transformA);
        return;
    }

    // Two points on each shape: parallel faces. The closest points of the two
    // segments decide which face gives the axis.
    const PhysVec2& localPointA1 = proxyA.getVertex(cache.indexA[0]);
    const PhysVec2& localPointA2 = proxyA.getVertex(cache.indexA[1]);
    const PhysVec2& localPointB1 = proxyB.getVertex(cache.indexB[0]);
    const PhysVec2& localPointB2 = proxyB.getVertex(cache.indexB[1]);
    PhysVec2 dA = PhysMath::mulMV(transformA.R, PhysMath::subtractVV(localPointA2, localPointA1));
    PhysVec2 dB = PhysMath::mulMV(transformB.R, PhysMath::subtractVV(localPointB2, localPointB1));
    // Terms of the closest-points problem for the segments A1 + s·dA and B1 + t·dB, built from dot
    // products of the world-space directions.
    double a = PhysMath::dot(dA, dA);
    double e = PhysMath::dot(dB, dB);
    PhysVec2 r = PhysMath::subtractVV(dB, dA);
    double c = PhysMath::dot(dA, r);
    double f = PhysMath::dot(dB, r);
    double b = PhysMath::dot(dA, dB);
    double denom = a * e - b * b;
    double s = 0;
    // denom is zero when the directions are parallel; s then stays 0.
    if (denom != 0) s = PhysMath::clamp((b * f - c * e) / denom, 0, 1);
    double t = (b * s + f) / e;
    if (t < 0) s = PhysMath::clamp((b - c) / a, 0, 1);

    PhysVec2 localPointA(localPointA1.x + s * (localPointA2.x - localPointA1.x),
                         localPointA1.y + s * (localPointA2.y - localPointA1.y));
    PhysVec2 localPointB(localPointB1.x + s * (localPointB2.x - localPointB1.x),
                         localPointB1.y + s * (localPointB2.y - localPointB1.y));
    // A parameter at an end point (0 or 1) uses B's face, and an interior one uses A's face.
    if (s == 0 || s == 1) {
        setFace(e_faceB, localPointB1, localPointB2, localPointB, transformB, localPointA, transformA);
    } else {
        setFace(e_faceA, localPointA1, localPointA2, localPointA, transformA, localPointB, transformB);
    }
}

double PhysSeparationFunction::faceSeparation(const PhysTransform& faceTransform, const PhysDistanceProxy& other,
                                              const PhysTransform& otherTransform) const {
    // The stored face axis and point are in the face shape's local frame, so they are moved into
    // world space with the given transform.
    PhysVec2 normal = PhysMath::mulMV(faceTransform.R, m_axis);
    PhysVec2 pointFace = PhysMath::mulX(faceTransform, m_localPoint);
    // The direction opposite the normal, expressed in the other shape's frame, picks that shape's
    // deepest support vertex toward the face.
    PhysVec2 axisOther = PhysMath::mulTMV(otherTransform.R, normal.getNegative());
    PhysVec2 pointOther = PhysMath::mulX(otherTransform, other.getSupportVertex(axisOther));
    return PhysMath::dot(PhysMath::subtractVV(pointOther, pointFace), normal);
}

double PhysSeparationFunction::evaluate(const PhysTransform& transformA, const PhysTransform& transformB) const {
    switch (m_type) {
        case e_points: {
            // Each shape's support point is found in its own frame, A along the axis and B against
            // it, so the result is the gap between their extreme points.
            PhysVec2 axisA = PhysMath::mulTMV(transformA.R, m_axis);
            PhysVec2 axisB = PhysMath::mulTMV(transformB.R, m_axis.getNegative());
            PhysVec2 pointA = PhysMath::mulX(transformA, m_proxyA->getSupportVertex(axisA));
            PhysVec2 pointB = PhysMath::mulX(transformB, m_proxyB->getSupportVertex(axisB));
            return PhysMath::dot(PhysMath::subtractVV(pointB, pointA), m_axis);
        }
        case e_faceA:
            return faceSeparation(transformA, *m_proxyB, transformB);
        case e_faceB:
            return faceSeparation(transformB, *m_proxyA, transformA);
        default:
            // m_type holds one of the three kinds only after initialize has run.
            PhysSettings::physAssert(false);
            return 0;
    }
}

}  // namespace physics::collision
