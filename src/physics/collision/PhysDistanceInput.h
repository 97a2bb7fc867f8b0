#pragma once
#include "physics/collision/PhysDistanceProxy.h"
#include "physics/common/math/PhysTransform.h"

namespace physics::collision {

// The arguments of a distance query; the proxies and transforms are the caller's.
class PhysDistanceInput {
public:
    const PhysDistanceProxy* proxyA = nullptr;
    const PhysDistanceProxy* proxyB = nullptr;
    const common::math::PhysTransform* transformA = nullptr;
    const common::math::PhysTransform* transformB = nullptr;
    bool useRadii = false;
};

}  // namespace physics::collision
