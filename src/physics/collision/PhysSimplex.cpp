/*
 * Holds a distance-query simplex of up to three support-point pairs; each vertex stores a world
 * point on A, one on B, their difference w and a weight a. readCache rebuilds the simplex from a
 * previous query's indices and falls back to a single vertex when the cache is empty or its size
 * metric drifted; writeCache stores it back. solve2 and solve3 reduce it to the part nearest the
 * origin and set the weights that getClosestPoint and getWitnessPoints use. getSearchDirection
 * gives the direction in which to look for the next support point.
 */
#include "physics/collision/PhysSimplex.h"

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"

namespace physics::collision {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

namespace {
void fillVertex(PhysSimplexVertex& v, int indexA, int indexB, const PhysDistanceProxy& proxyA,
                const PhysTransform& transformA, const PhysDistanceProxy& proxyB, const PhysTransform& transformB) {
    v.indexA = indexA;
    v.indexB = indexB;
    v.wA = PhysMath::mulX(transformA, proxyA.getVertex(indexA));
    v.wB = PhysMath::mulX(transformB, proxyB.getVertex(indexB));
    // w is a point of the difference set B − A; the simplex looks for the point of that set
    // closest to the origin.
    v.w = PhysMath::subtractVV(v.wB, v.wA);
}
}  // namespace

void PhysSimplex::readCache(const PhysSimplexCache& cache, const PhysDistanceProxy& proxyA,
                            const PhysTransform& transformA, const PhysDistanceProxy& proxyB,
                            const PhysTransform& transformB) {
    PhysSettings::physAssert(0 <= cache.count && cache.count <= 3);
    m_count = cache.count;
    for (int i = 0; i < m_count; ++i) {
        fillVertex(m_vertices[i], cache.indexA[i], cache.indexB[i], proxyA, transformA, proxyB, transformB);
        // Weights are reset here; they only carry meaning after solve2 or solve3 has run.
        m_vertices[i].a = 0;
    }
    // A simplex that changed size much since it was cached starts afresh.
    if (m_count > 1) {
        double metric1 = cache.metric;
        double metric2 = getMetric();
        // e.g. a cached metric of 2 is dropped when the new metric is 0.9 (below 1) or 4.5 (above
        // 4), and also when the new metric is nearly zero or negative.
        if (metric2 < 0.5 * metric1 || 2.0 * metric1 < metric2 || metric2 < PhysMath::MIN_VALUE) m_count = 0;
    }
    if (m_count == 0) {
        // The fallback vertex uses index 0 on both proxies.
        fillVertex(m_v1, 0, 0, proxyA, transformA, proxyB, transformB);
        m_count = 1;
    }
}

void PhysSimplex::writeCache(PhysSimplexCache& cache) const {
    // The stored metric lets the next readCache tell whether the simplex changed shape.
    cache.metric = getMetric();
    cache.count = m_count;
    for (int i = 0; i < m_count; ++i) {
        cache.indexA[i] = m_vertices[i].indexA;
        cache.indexB[i] = m_vertices[i].indexB;
    }
}

PhysVec2 PhysSimplex::getSearchDirection() const {
    switch (m_count) {
        case 1:
            // From a single point, the origin lies along −w.
            return m_v1.w.getNegative();
        case 2: {
            PhysVec2 e12 = PhysMath::subtractVV(m_v2.w, m_v1.w);
            // The sign of cross(e12, −w1) shows which side of the edge the origin lies on; the
            // returned perpendicular points toward that side.
            double sgn = PhysMath::crossVV(e12, m_v1.w.getNegative());
            return sgn > 0 ? PhysVec2(-e12.y, e12.x) : PhysVec2(e12.y, -e12.x);
        }
        default:
            PhysSettings::physAssert(false);
            return PhysVec2();
    }
}

PhysVec2 PhysSimplex::getClosestPoint() const {
    switch (m_count) {
        case 1:
            return m_v1.w;
        case 2:
            // Weighted sum of the two vertices, using the weights set by solve2.
            return PhysVec2(m_v1.a * m_v1.w.x + m_v2.a * m_v2.w.x, m_v1.a * m_v1.w.y + m_v2.a * m_v2.w.y);
        default:
            PhysSettings::physAssert(false);
            return PhysVec2();
    }
}

void PhysSimplex::getWitnessPoints(PhysVec2& pA, PhysVec2& pB) const {
    switch (m_count) {
        case 1:
            pA.setV(m_v1.wA);
            pB.setV(m_v1.wB);
            break;
        case 2:
            pA.set(m_v1.a * m_v1.wA.x + m_v2.a * m_v2.wA.x, m_v1.a * m_v1.wA.y + m_v2.a * m_v2.wA.y);
            pB.set(m_v1.a * m_v1.wB.x + m_v2.a * m_v2.wB.x, m_v1.a * m_v1.wB.y + m_v2.a * m_v2.wB.y);
            break;
        case 3:
            pA.set(m_v1.a * m_v1.wA.x + m_v2.a * m_v2.wA.x + m_v3.a * m_v3.wA.x,
                   m_v1.a * m_v1.wA.y + m_v2.a * m_v2.wA.y + m_v3.a * m_v3.wA.y);
            // Three vertices remain only when the origin is inside the triangle, so the shapes
            // overlap and both witness points are the same.
            pB.setV(pA);
            break;
        default:
            PhysSettings::physAssert(false);
    }
}

double PhysSimplex::getMetric() const {
    switch (m_count) {
        case 1:
            return 0;
        case 2:
            // For two vertices the metric is the edge length; for three it is the signed double
            // area of the triangle.
            return PhysMath::subtractVV(m_v1.w, m_v2.w).length();
        case 3:
            return PhysMath::crossVV(PhysMath::subtractVV(m_v2.w, m_v1.w), PhysMath::subtractVV(m_v3.w, m_v1.w));
        default:
            PhysSettings::physAssert(false);
            return 0;
    }
}

void PhysSimplex::solve2() {
    const PhysVec2& w1 = m_v1.w;
    const PhysVec2& w2 = m_v2.w;
    PhysVec2 e12 = PhysMath::subtractVV(w2, w1);
    // d12_2 ≤ 0 means the origin projects before w1 on the edge, so w1 alone is closest.
    double d12_2 = -PhysMath::dot(w1, e12);
    if (d12_2 <= 0) {
        m_v1.a = 1;
        m_count = 1;
        return;
    }
    double d12_1 = PhysMath::dot(w2, e12);
    // d12_1 ≤ 0 means the origin projects past w2, so only w2 is kept, moved into the first slot.
    if (d12_1 <= 0) {
        m_v2.a = 1;
        m_count = 1;
        m_v1.set(m_v2);
        return;
    }
    // Interior case, e.g. w1 = (-1,1) and w2 = (1,1): e12 = (2,0), d12_1 = d12_2 = 2, each weight
    // is 0.5 and the closest point is (0,1).
    double inv = 1.0 / (d12_1 + d12_2);
    m_v1.a = d12_1 * inv;
    m_v2.a = d12_2 * inv;
    m_count = 2;
}

void PhysSimplex::solve3() {
    const PhysVec2 w1 = m_v1.w;
    const PhysVec2 w2 = m_v2.w;
    const PhysVec2 w3 = m_v3.w;

    PhysVec2 e12 = PhysMath::subtractVV(w2, w1);
    double d12_1 = PhysMath::dot(w2, e12);
    double d12_2 = -PhysMath::dot(w1, e12);
    PhysVec2 e13 = PhysMath::subtractVV(w3, w1);
    double d13_1 = PhysMath::dot(w3, e13);
    double d13_2 = -PhysMath::dot(w1, e13);
    PhysVec2 e23 = PhysMath::subtractVV(w3, w2);
    double d23_1 = PhysMath::dot(w3, e23);
    double d23_2 = -PhysMath::dot(w2, e23);

    // The triangle terms are scaled by the signed area so that their signs do not depend on vertex
    // winding.
    double area123 = PhysMath::crossVV(e12, e13);
    double d123_1 = area123 * PhysMath::crossVV(w2, w3);
    double d123_2 = area123 * PhysMath::crossVV(w3, w1);
    double d123_3 = area123 * PhysMath::crossVV(w1, w2);

    // Regions are tested in order: vertex w1, edge 12, edge 13, vertex w2, vertex w3, edge 23,
    // then the interior.
    if (d12_2 <= 0 && d13_2 <= 0) {
        m_v1.a = 1;
        m_count = 1;
    } else if (d12_1 > 0 && d12_2 > 0 && d123_3 <= 0) {
        double inv = 1.0 / (d12_1 + d12_2);
        m_v1.a = d12_1 * inv;
        m_v2.a = d12_2 * inv;
        m_count = 2;
    } else if (d13_1 > 0 && d13_2 > 0 && d123_2 <= 0) {
        double inv = 1.0 / (d13_1 + d13_2);
        m_v1.a = d13_1 * inv;
        m_v3.a = d13_2 * inv;
        m_count = 2;
        // Kept vertices are packed into the first slots; here w3 moves into the second slot.
        m_v2.set(m_v3);
    } else if (d12_1 <= 0 && d23_2 <= 0) {
        m_v2.a = 1;
        m_count = 1;
        m_v1.set(m_v2);
    } else if (d13_1 <= 0 && d23_1 <= 0) {
        m_v3.a = 1;
        m_count = 1;
        m_v1.set(m_v3);
    } else if (d23_1 > 0 && d23_2 > 0 && d123_1 <= 0) {
        double inv = 1.0 / (d23_1 + d23_2);
        m_v2.a = d23_1 * inv;
        m_v3.a = d23_2 * inv;
        m_count = 2;
        m_v1.set(m_v3);
    } else {
        // Interior case: each weight is a sub-triangle area divided by the sum of the three, and
        // all three vertices stay.
        double inv = 1.0 / (d123_1 + d123_2 + d123_3);
        m_v1.a = d123_1 * inv;
        m_v2.a = d123_2 * inv;
        m_v3.a = d123_3 * inv;
        m_count = 3;
    }
}

}  // namespace physics::collision
