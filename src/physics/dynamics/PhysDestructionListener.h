#pragma once

namespace physics::dynamics {

class PhysFixture;
namespace joints {
class PhysJoint;
}

// Told about the joints and fixtures the world destroys because their body
// goes. The base does nothing.
class PhysDestructionListener {
public:
    virtual ~PhysDestructionListener() = default;
    virtual void sayGoodbyeFixture(PhysFixture* fixture) {}
    virtual void sayGoodbyeJoint(joints::PhysJoint* joint) {}
};

}  // namespace physics::dynamics
