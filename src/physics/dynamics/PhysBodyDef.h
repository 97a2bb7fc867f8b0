#pragma once

namespace physics::dynamics {

// The record a rigid body is made from. Only the fields the game data fills
// are here so far; the physics world adds the placement and motion fields.
class PhysBodyDef {
public:
    int type = 0;  // static 0, kinematic 1, dynamic 2
    double linearDamping = 0;
    double angularDamping = 0;
    bool allowSleep = true;
    bool awake = true;
    bool fixedRotation = false;
    bool bullet = false;
    bool active = true;
    double inertiaScale = 1.0;
    int groupID = 3;
    bool ignoreGravity = false;
    double friction = 0;
    double bounciness = 0;
    double mass = 0;
    double aMass = 0;
};

}  // namespace physics::dynamics
