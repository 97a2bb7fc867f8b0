#pragma once
#include "physics/collision/PhysContactID.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// A point with the id of the features that produced it, as clipping works on it.
class ClipVertex {
public:
    common::math::PhysVec2 v;
    PhysContactID id;

    void set(const ClipVertex& other) {
        v.setV(other.v);
        id.set(other.id);
    }
};

}  // namespace physics::collision
