#pragma once

namespace physics::collision {

// What one distance query leaves for the next on the same pair: the simplex's
// vertex indices and its size metric. Set count to 0 to start from scratch.
class PhysSimplexCache {
public:
    double metric = 0;
    int count = 0;
    int indexA[3] = {0, 0, 0};
    int indexB[3] = {0, 0, 0};
};

}  // namespace physics::collision
