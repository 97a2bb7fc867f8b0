#pragma once
#include "physics/collision/Features.h"

namespace physics::collision {

// Names the features (edges, vertices) that produced a manifold point. The
// packed key holds reference edge (bits 0-7), incident edge (8-15), incident
// vertex (16-23) and flip (24-31). indexA/B and typeA/B serve the edge
// contacts and are never copied with the key.
class PhysContactID {
public:
    static constexpr int VERTEX = 0;
    static constexpr int FACE = 1;

    Features features;
    int _key = 0;
    int indexA = 0;
    int indexB = 0;
    int typeA = 0;
    int typeB = 0;

    PhysContactID() { features._m_id = this; }
    // A copy carries the key only.
    PhysContactID(const PhysContactID& other) : PhysContactID() { set_key(other._key); }
    PhysContactID& operator=(const PhysContactID& other) {
        set(other);
        return *this;
    }

    int get_key() const { return _key; }
    int set_key(int value);
    PhysContactID copy() const { return PhysContactID(*this); }
    void set(const PhysContactID& id) { set_key(id._key); }
};

}  // namespace physics::collision
