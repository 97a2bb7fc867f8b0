#pragma once

namespace runtime {
class Object;
}
namespace physics::dynamics {
class PhysBody;
}

namespace physics::dynamics::joints {

// What every joint definition carries; the joint kinds derive from it.
class PhysJointDef {
public:
    int actor2 = 0;
    int actor1 = 0;
    int ID = 0;
    bool collideConnected = false;
    PhysBody* bodyB = nullptr;
    PhysBody* bodyA = nullptr;
    runtime::Object* userData = nullptr;
    int type = 0;

    virtual ~PhysJointDef() = default;
};

}  // namespace physics::dynamics::joints
