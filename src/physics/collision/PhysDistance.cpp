/*
 * Runs GJK between two distance proxies. The shared simplex is warm-started from the cache and
 * solved for the point nearest the origin. It then grows by the support pair along the search
 * direction until it holds a triangle, repeats a support pair or reaches maxIterations. The
 * witness points, their distance and the updated cache are written afterwards, with the radii
 * applied when asked. The phys_gjk counters add up across calls until resetStatics.
 */
#include "physics/collision/PhysDistance.h"

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"

namespace physics::collision {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

PhysSimplex PhysDistance::s_simplex;

void PhysDistance::distance(PhysDistanceOutput& output, PhysSimplexCache& cache, const PhysDistanceInput& input) {
    ++phys_gjkCalls;
    const PhysDistanceProxy& proxyA = *input.proxyA;
    const PhysDistanceProxy& proxyB = *input.proxyB;
    const PhysTransform& transformA = *input.transformA;
    const PhysTransform& transformB = *input.transformB;

    PhysSimplex& simplex = s_simplex;
    simplex.readCache(cache, proxyA, transformA, proxyB, transformB);

    int saveA[3];
    int saveB[3];
    int iter = 0;
    for (;;) {
        const int saveCount = simplex.m_count;
        // The duplicate check compares against the support pairs held before solving, recorded
        // here for that reason.
        for (int i = 0; i < saveCount; ++i) {
            saveA[i] = simplex.m_vertices[i].indexA;
            saveB[i] = simplex.m_vertices[i].indexB;
        }
        switch (simplex.m_count) {
            case 1:
                break;
            case 2:
                simplex.solve2();
                break;
            case 3:
                simplex.solve3();
                break;
            default:
                PhysSettings::physAssert(false);
        }
        // The origin lies inside the triangle: the cores overlap.
        if (simplex.m_count == 3) break;

        const PhysVec2 d = simplex.getSearchDirection();
        // Written into the slot past the last vertex; it joins the simplex only at ++m_count, so a
        // duplicate is left out.
        PhysSimplexVertex& vertex = simplex.m_vertices[simplex.m_count];
        // Takes A's support along -d and B's along d, each direction turned into the proxy's
        // frame; w = wB - wA.
        vertex.indexA = proxyA.getSupport(PhysMath::mulTMV(transformA.R, d.getNegative()));
        vertex.wA = PhysMath::mulX(transformA, proxyA.getVertex(vertex.indexA));
        vertex.indexB = proxyB.getSupport(PhysMath::mulTMV(transformB.R, d));
        vertex.wB = PhysMath::mulX(transformB, proxyB.getVertex(vertex.indexB));
        vertex.w = PhysMath::subtractVV(vertex.wB, vertex.wA);

        ++iter;
        ++phys_gjkIters;
        // A repeated support pair means no further progress.
        bool duplicate = false;
        for (int i = 0; i < saveCount; ++i) {
            if (vertex.indexA == saveA[i] && vertex.indexB == saveB[i]) {
                duplicate = true;
                break;
            }
        }
        if (duplicate) break;
        ++simplex.m_count;
        if (iter >= maxIterations) break;
    }

    if (iter > phys_gjkMaxIters) phys_gjkMaxIters = iter;
    simplex.getWitnessPoints(output.pointA, output.pointB);
    output.distance = PhysMath::subtractVV(output.pointA, output.pointB).length();
    output.iterations = iter;
    simplex.writeCache(cache);

    if (input.useRadii) {
        const double rA = proxyA.m_radius;
        const double rB = proxyB.m_radius;
        // Example: a core distance of 5 with rA = 1 and rB = 0.5 gives 3.5, and the points move
        // onto the surfaces along the A-to-B normal. Otherwise the shapes count as touching: both
        // points meet at the midpoint with distance 0.
        if (output.distance > rA + rB && output.distance > PhysMath::MIN_VALUE) {
            output.distance -= rA + rB;
            PhysVec2 normal = PhysMath::subtractVV(output.pointB, output.pointA);
            normal.normalize();
            output.pointA.x += rA * normal.x;
            output.pointA.y += rA * normal.y;
            output.pointB.x -= rB * normal.x;
            output.pointB.y -= rB * normal.y;
        } else {
            PhysVec2 p((output.pointA.x + output.pointB.x) * 0.5, (output.pointA.y + output.pointB.y) * 0.5);
            output.pointA.setV(p);
            output.pointB.setV(p);
            output.distance = 0;
        }
    }
}

}  // namespace physics::collision
