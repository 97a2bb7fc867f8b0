/*
 * Pools records: getCollisionInfo takes a free one or makes one, recycle hands it back, and
 * resetStatics deletes every pooled record.
 */
#include "engine/models/collision/CollisionInfo.h"

namespace tessark::models::collision {

void CollisionInfo::reset() {
    min = max = 0;
    maskA = maskB = nullptr;
    solidCollision = true;
}

CollisionInfo* CollisionInfo::getCollisionInfo() {
    if (infoArray.empty()) return new CollisionInfo();
    // Released first, so pop_back destroys only an empty pointer.
    CollisionInfo* info = infoArray.back().release();
    infoArray.pop_back();
    return info;
}

void CollisionInfo::recycle(CollisionInfo* info) {
    if (info) infoArray.emplace_back(info);
}

void CollisionInfo::resetStatics() { infoArray.clear(); }

}  // namespace tessark::models::collision
