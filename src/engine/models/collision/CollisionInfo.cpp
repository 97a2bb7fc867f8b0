#include "engine/models/collision/CollisionInfo.h"

namespace tessark::models::collision {

void CollisionInfo::reset() {
    min = max = 0;
    maskA = maskB = nullptr;
    solidCollision = true;
}

CollisionInfo* CollisionInfo::getCollisionInfo() {
    if (infoArray.empty()) return new CollisionInfo();
    CollisionInfo* info = infoArray.back();
    infoArray.pop_back();
    return info;
}

void CollisionInfo::recycle(CollisionInfo* info) {
    if (info) infoArray.push_back(info);
}

void CollisionInfo::resetStatics() {
    for (CollisionInfo* info : infoArray) delete info;
    infoArray.clear();
}

}  // namespace tessark::models::collision
