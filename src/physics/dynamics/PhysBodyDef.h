#pragma once
#include "physics/common/math/PhysVec2.h"

namespace runtime {
class Object;
}

namespace physics::dynamics {

// The record a rigid body is made from; the body copies what it needs.
// friction, bounciness, mass and aMass are kept for the engine's actor code:
// the body never reads them.
class PhysBodyDef {
public:
    int type = 0;  // static 0, kinematic 1, dynamic 2
    common::math::PhysVec2 position;
    double angle = 0;
    common::math::PhysVec2 linearVelocity;
    double angularVelocity = 0;
    double linearDamping = 0;
    double angularDamping = 0;
    bool allowSleep = true;
    bool awake = true;
    bool fixedRotation = false;
    bool bullet = false;
    bool active = true;
    // Not owned; the engine stores the owning actor.
    runtime::Object* userData = nullptr;
    double inertiaScale = 1.0;
    int groupID = 3;
    bool ignoreGravity = false;
    double friction = 0;
    double bounciness = 0;
    double mass = 0;
    double aMass = 0;
};

}  // namespace physics::dynamics
