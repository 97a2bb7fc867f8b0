#pragma once

namespace physics::dynamics {
class PhysBody;
}

namespace physics::dynamics::joints {

class PhysJoint;

// One entry of a body's doubly linked list of joints.
class PhysJointEdge {
public:
    PhysJointEdge* next = nullptr;
    PhysJointEdge* prev = nullptr;
    PhysJoint* joint = nullptr;
    PhysBody* other = nullptr;
};

}  // namespace physics::dynamics::joints
