#pragma once
#include <memory>

namespace physics::collision::shapes {
class PhysShape;
}

namespace physics::dynamics {

// The record a fixture is made from. Only the fields the game data fills are
// here so far; the physics world adds user data and filter data.
class PhysFixtureDef {
public:
    std::shared_ptr<physics::collision::shapes::PhysShape> shape;
    double friction = 0.2;
    double restitution = 0;
    double density = 0;
    bool isSensor = false;
    int groupID = 3;
};

}  // namespace physics::dynamics
