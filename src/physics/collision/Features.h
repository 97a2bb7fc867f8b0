#pragma once

namespace physics::collision {

class PhysContactID;

// The four feature bytes of a contact id. Each setter keeps the full value
// and writes its low byte into the owning id's key.
class Features {
public:
    int _referenceEdge = 0;
    int _incidentEdge = 0;
    int _incidentVertex = 0;
    int _flip = 0;
    PhysContactID* _m_id = nullptr;

    int get_referenceEdge() const { return _referenceEdge; }
    int get_incidentEdge() const { return _incidentEdge; }
    int get_incidentVertex() const { return _incidentVertex; }
    int get_flip() const { return _flip; }
    int set_referenceEdge(int value);
    int set_incidentEdge(int value);
    int set_incidentVertex(int value);
    int set_flip(int value);

private:
    // Keeps value in field and its low byte at `shift` in the owner's key.
    int store(int& field, int value, int shift);
};

}  // namespace physics::collision
