#pragma once
#include "physics/collision/PhysContactID.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::dynamics::contacts {

// A point with its feature id, as the edge collider clips it. set copies the
// id's key only, not its index and type fields.
class ClipVertex {
public:
    common::math::PhysVec2 v;
    collision::PhysContactID id;

    void set(const ClipVertex& other) {
        v.setV(other.v);
        id.set(other.id);
    }
};

}  // namespace physics::dynamics::contacts
