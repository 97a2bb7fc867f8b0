#pragma once
#include <memory>

#include "physics/dynamics/PhysFilterData.h"

namespace runtime {
class Object;
}
namespace physics::collision::shapes {
class PhysShape;
}

namespace physics::dynamics {

// The record a fixture is made from; the fixture copies the shape.
class PhysFixtureDef {
public:
    std::shared_ptr<physics::collision::shapes::PhysShape> shape;
    // Not owned; the engine stores the owning actor.
    runtime::Object* userData = nullptr;
    double friction = 0.2;
    double restitution = 0;
    double density = 0;
    bool isSensor = false;
    PhysFilterData filter;
    // Collision group; -1000 takes the body's group.
    int groupID = 3;
};

}  // namespace physics::dynamics
