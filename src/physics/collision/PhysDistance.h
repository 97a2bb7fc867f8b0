#pragma once
#include "physics/collision/PhysDistanceInput.h"
#include "physics/collision/PhysDistanceOutput.h"
#include "physics/collision/PhysSimplex.h"
#include "physics/collision/PhysSimplexCache.h"

namespace physics::collision {

// Distance between two convex shapes (GJK on their cores), warm-started from
// a simplex cache. Works in one shared simplex: not reentrant.
class PhysDistance {
public:
    static inline int phys_gjkCalls = 0;
    static inline int phys_gjkIters = 0;
    static inline int phys_gjkMaxIters = 0;
    static constexpr int maxIterations = 20;

    // Fills output and updates cache.
    static void distance(PhysDistanceOutput& output, PhysSimplexCache& cache, const PhysDistanceInput& input);

    static void resetStatics() {
        phys_gjkCalls = 0;
        phys_gjkIters = 0;
        phys_gjkMaxIters = 0;
    }

private:
    static PhysSimplex s_simplex;
};

}  // namespace physics::collision
