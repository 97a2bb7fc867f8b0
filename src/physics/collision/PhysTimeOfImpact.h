#pragma once
#include "physics/collision/PhysTOIInput.h"

namespace physics::collision {

// The first fraction of the step at which two swept shapes come within a
// target distance, by conservative advancement. Uses shared scratch: not
// reentrant.
class PhysTimeOfImpact {
public:
    static inline int phys_toiCalls = 0;
    static inline int phys_toiIters = 0;
    static inline int phys_toiMaxIters = 0;
    static inline int phys_toiRootIters = 0;
    static inline int phys_toiMaxRootIters = 0;
    static constexpr int maxIterations = 1000;
    static constexpr int maxRootIterations = 50;

    // A fraction in [0, 1]; 1 when the shapes do not come that close within
    // the step or already overlap at its start.
    static double timeOfImpact(const PhysTOIInput& input);

    static void resetStatics() {
        phys_toiCalls = phys_toiIters = phys_toiMaxIters = phys_toiRootIters = phys_toiMaxRootIters = 0;
    }
};

}  // namespace physics::collision
