/*
 * Declares the working simplex of the distance query. It holds up to three vertices of B - A, is
 * filled from and written back to a cache, and has sub-solvers for the two- and three-vertex cases
 * plus readers for the search direction, closest point, witness points and metric.
 */
#pragma once
#include "physics/collision/PhysDistanceProxy.h"
#include "physics/collision/PhysSimplexCache.h"
#include "physics/collision/PhysSimplexVertex.h"
#include "physics/common/math/PhysTransform.h"

namespace physics::collision {

// The 1- to 3-vertex simplex of the distance query on the Minkowski
// difference B - A, with its sub-solvers.
class PhysSimplex {
public:
    PhysSimplexVertex m_vertices[3];
    // The named references bind to this object's own array. A copy's references would still point
    // into the source's array, so both copy operations are deleted.
    PhysSimplexVertex& m_v1 = m_vertices[0];
    PhysSimplexVertex& m_v2 = m_vertices[1];
    PhysSimplexVertex& m_v3 = m_vertices[2];
    int m_count = 0;

    PhysSimplex() = default;
    PhysSimplex(const PhysSimplex&) = delete;
    PhysSimplex& operator=(const PhysSimplex&) = delete;

    void readCache(const PhysSimplexCache& cache, const PhysDistanceProxy& proxyA,
                   const common::math::PhysTransform& transformA, const PhysDistanceProxy& proxyB,
                   const common::math::PhysTransform& transformB);
    void writeCache(PhysSimplexCache& cache) const;
    common::math::PhysVec2 getSearchDirection() const;
    common::math::PhysVec2 getClosestPoint() const;
    void getWitnessPoints(common::math::PhysVec2& pA, common::math::PhysVec2& pB) const;
    double getMetric() const;
    void solve2();
    void solve3();
};

}  // namespace physics::collision
