#pragma once

namespace physics::dynamics {
class PhysBody;
}

namespace physics::dynamics::contacts {

class PhysContact;

// One entry of a body's doubly linked list of contacts.
class PhysContactEdge {
public:
    PhysContactEdge* next = nullptr;
    PhysContactEdge* prev = nullptr;
    PhysContact* contact = nullptr;
    PhysBody* other = nullptr;
};

}  // namespace physics::dynamics::contacts
