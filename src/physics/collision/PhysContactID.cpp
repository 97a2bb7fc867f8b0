/*
 * Keeps a contact id's packed key and its four feature fields in step. set_key splits a key into
 * bytes (reference edge, incident edge, incident vertex and flip, from low to high), and each
 * Features setter rewrites one byte of the owning id's key.
 */
#include "physics/collision/PhysContactID.h"

#include <cstdint>

namespace physics::collision {

namespace {
// Writes the low byte of value into byte `shift / 8` of key.
int withByte(int key, int value, int shift) {
    std::uint32_t k = static_cast<std::uint32_t>(key);
    // Done in uint32 so that a shift of 24 into the top byte stays defined; value 0x1FF at shift 8
    // stores 0xFF.
    k = (k & ~(0xFFu << shift)) | ((static_cast<std::uint32_t>(value) & 0xFFu) << shift);
    return static_cast<int>(k);
}
}  // namespace

int PhysContactID::set_key(int value) {
    _key = value;
    std::uint32_t k = static_cast<std::uint32_t>(value);
    features._referenceEdge = static_cast<int>(k & 0xFF);
    features._incidentEdge = static_cast<int>((k >> 8) & 0xFF);
    features._incidentVertex = static_cast<int>((k >> 16) & 0xFF);
    features._flip = static_cast<int>(k >> 24);
    return _key;
}

int Features::set_referenceEdge(int value) {
    _referenceEdge = value;
    _m_id->_key = withByte(_m_id->_key, value, 0);
    return value;
}

int Features::set_incidentEdge(int value) {
    _incidentEdge = value;
    _m_id->_key = withByte(_m_id->_key, value, 8);
    return value;
}

int Features::set_incidentVertex(int value) {
    _incidentVertex = value;
    _m_id->_key = withByte(_m_id->_key, value, 16);
    return value;
}

int Features::set_flip(int value) {
    _flip = value;
    _m_id->_key = withByte(_m_id->_key, value, 24);
    return value;
}

}  // namespace physics::collision
