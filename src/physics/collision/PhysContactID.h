#pragma once
#include <cstdint>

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
    int set_key(int value) {
        _key = value;
        const std::uint32_t k = static_cast<std::uint32_t>(value);
        features._referenceEdge = static_cast<int>(k & 0xFF);
        features._incidentEdge = static_cast<int>((k >> 8) & 0xFF);
        features._incidentVertex = static_cast<int>((k >> 16) & 0xFF);
        features._flip = static_cast<int>(k >> 24);
        return _key;
    }
    PhysContactID copy() const { return PhysContactID(*this); }
    void set(const PhysContactID& id) { set_key(id._key); }
};

inline int Features::store(int& field, int value, int shift) {
    field = value;
    std::uint32_t k = static_cast<std::uint32_t>(_m_id->_key);
    k = (k & ~(0xFFu << shift)) | ((static_cast<std::uint32_t>(value) & 0xFFu) << shift);
    _m_id->_key = static_cast<int>(k);
    return value;
}

inline int Features::set_referenceEdge(int value) { return store(_referenceEdge, value, 0); }
inline int Features::set_incidentEdge(int value) { return store(_incidentEdge, value, 8); }
inline int Features::set_incidentVertex(int value) { return store(_incidentVertex, value, 16); }
inline int Features::set_flip(int value) { return store(_flip, value, 24); }

}  // namespace physics::collision
