#pragma once
#include <memory>
#include <vector>

namespace tessark::models::collision {

class Mask;

// A pooled record of the mask package: two masks, a solid flag and a
// projection interval (the receiver of Mask::projectMask).
class CollisionInfo {
public:
    CollisionInfo() { reset(); }
    virtual ~CollisionInfo() = default;

    bool solidCollision = true;
    Mask* maskA = nullptr;
    Mask* maskB = nullptr;
    double min = 0;
    double max = 0;

    virtual void reset();

    // The free records, owned by the pool. A recycled record keeps its values until it is reset.
    static inline std::vector<std::unique_ptr<CollisionInfo>> infoArray;
    static CollisionInfo* getCollisionInfo();
    static void recycle(CollisionInfo* info);
    static void resetStatics();
};

}  // namespace tessark::models::collision
