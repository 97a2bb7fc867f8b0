#pragma once
#include <cstdint>

namespace physics::collision {

// The four feature bytes of a contact id. Each setter keeps the full value
// and writes its low byte into the packed key: reference edge (bits 0-7),
// incident edge (8-15), incident vertex (16-23) and flip (24-31).
class Features {
public:
    int _referenceEdge = 0;
    int _incidentEdge = 0;
    int _incidentVertex = 0;
    int _flip = 0;
    int _key = 0;

    int get_referenceEdge() const { return _referenceEdge; }
    int get_incidentEdge() const { return _incidentEdge; }
    int get_incidentVertex() const { return _incidentVertex; }
    int get_flip() const { return _flip; }
    int set_referenceEdge(int value) { return store(_referenceEdge, value, 0); }
    int set_incidentEdge(int value) { return store(_incidentEdge, value, 8); }
    int set_incidentVertex(int value) { return store(_incidentVertex, value, 16); }
    int set_flip(int value) { return store(_flip, value, 24); }

    // Sets the key and each field to its byte of it.
    void setKey(int value) {
        _key = value;
        const std::uint32_t k = static_cast<std::uint32_t>(value);
        _referenceEdge = static_cast<int>(k & 0xFF);
        _incidentEdge = static_cast<int>((k >> 8) & 0xFF);
        _incidentVertex = static_cast<int>((k >> 16) & 0xFF);
        _flip = static_cast<int>(k >> 24);
    }

private:
    // Keeps value in field and its low byte at `shift` in the key.
    int store(int& field, int value, int shift) {
        field = value;
        std::uint32_t k = static_cast<std::uint32_t>(_key);
        k = (k & ~(0xFFu << shift)) | ((static_cast<std::uint32_t>(value) & 0xFFu) << shift);
        _key = static_cast<int>(k);
        return value;
    }
};

}  // namespace physics::collision
