#pragma once
#include "physics/collision/Features.h"

namespace physics::collision {

// Names the features (edges, vertices) that produced a manifold point, packed
// into one key (see Features). indexA/B and typeA/B serve the edge contacts
// and are never copied with the key.
class PhysContactID {
public:
    static constexpr int VERTEX = 0;
    static constexpr int FACE = 1;

    Features features;
    int indexA = 0;
    int indexB = 0;
    int typeA = 0;
    int typeB = 0;

    PhysContactID() = default;
    // A copy carries the key only.
    PhysContactID(const PhysContactID& other) { set_key(other.get_key()); }
    PhysContactID& operator=(const PhysContactID& other) {
        set(other);
        return *this;
    }

    int get_key() const { return features._key; }
    int set_key(int value) {
        features.setKey(value);
        return value;
    }
    PhysContactID copy() const { return PhysContactID(*this); }
    void set(const PhysContactID& id) { set_key(id.get_key()); }
};

}  // namespace physics::collision
